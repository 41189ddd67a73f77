import { DeleteOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Card, List, Modal, Popconfirm, Space, Typography } from 'antd';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats/formatDate';
import { StateBadge } from '../../components/lists/StatusBadge';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useLocalFilters } from '../hooks/useLocalFilters';
import { useStaff } from '../hooks/useStaff';
import type { InventorizationCheck } from '../services/inventorizationTypes';
import { stocktaking } from '../services/stocktakingServices';
import { CheckDialog, type CheckUnit } from './CheckDialog';
import { HistoryTable } from './HistoryTable';

interface Props {
  orderId: number;
  /** The units on the order's lines. */
  units: CheckUnit[];
}

/** The checks of the order's units made for this order. */
export function OrderInventorizationPanel({ orderId, units }: Props) {
  const { t } = useTranslation();
  const { profile } = useAppContext();
  const lookups = useCatalogLookups();
  const { nameOf } = useStaff();
  const [checks, setChecks] = useState<InventorizationCheck[]>([]);
  const [adding, setAdding] = useState(false);
  const [history, setHistory] = useState(false);
  const [reloadKey, setReloadKey] = useState(0);
  const history$ = useLocalFilters();
  const seq = useRef(0);
  const ids = useMemo(() => [...new Set(units.map((unit) => unit.id))].join(','), [units]);
  const fixed = useMemo(() => ({ inventory_id: ids, request: orderId, inventory__rent_point: undefined }), [ids, orderId]);
  const reload = useCallback(() => {
    const mine = ++seq.current;
    // Nothing to ask while the order has no units.
    if (!ids) return setChecks([]);
    stocktaking()
      .checks.list({ inventory_id: ids, request: orderId, page: 1, pageSize: 100, skip_loader: true })
      .then((page) => mine === seq.current && setChecks(page.results), () => undefined);
  }, [ids, orderId]);
  useEffect(reload, [reload, reloadKey]);
  const remove = async (id: number) => {
    try {
      await stocktaking().checks.delete(id);
      setReloadKey((key) => key + 1);
    } catch {
      // Shown by the API client.
    }
  };
  const loadUnits = useCallback(async () => units, [units]);

  return (
    <Card
      size="small"
      title={t('common.title.inventorization')}
      data-testid="order-inventorization"
      extra={
        <Space size="small">
          <Button size="small" onClick={() => setHistory(true)} data-testid="order-inventorization-history">{t('inventorization.tabs.history')}</Button>
          <Button size="small" type="primary" icon={<PlusOutlined />} onClick={() => setAdding(true)} data-testid="order-inventorization-add" />
        </Space>
      }
    >
      <List
        size="small"
        dataSource={checks}
        locale={{ emptyText: t('catalog.no_data') }}
        renderItem={(check) => (
          <List.Item
            actions={
              profile?.is_superuser
                ? [
                    <Popconfirm key="delete" title={t('common.confirm.delete')} onConfirm={() => void remove(check.id)}>
                      <Button size="small" type="text" danger icon={<DeleteOutlined />} data-testid="order-inventorization-delete" />
                    </Popconfirm>,
                  ]
                : []
            }
          >
            <List.Item.Meta
              title={
                <Space size="small" wrap>
                  <span>{check.inventory?.name}</span>
                  <StateBadge state={lookups.stateById[String(check.state)]} />
                </Space>
              }
              description={
                <>
                  <div>{check.body}</div>
                  <Typography.Text type="secondary">{[nameOf(check.created_by), formatDate(check.created_at)].filter(Boolean).join(' · ')}</Typography.Text>
                </>
              }
            />
          </List.Item>
        )}
      />
      {adding && <CheckDialog order={{ id: orderId, loadUnits }} onClose={() => setAdding(false)} onSaved={() => setReloadKey((key) => key + 1)} />}
      {history && (
        <Modal open width="90%" footer={null} onCancel={() => setHistory(false)} title={t('inventorization.tabs.history')}>
          <HistoryTable filters={history$.filters} setFilters={history$.setFilters} fixed={fixed} reloadKey={reloadKey} />
        </Modal>
      )}
    </Card>
  );
}
