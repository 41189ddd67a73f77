import { DeleteOutlined, EditOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Empty, Space, Tag } from 'antd';
import { isAxiosError } from 'axios';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { Pager } from '../../../shared/layout/Pager';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { usePeriodLabel } from '../../hooks/usePeriodLabel';
import { catalog } from '../../services/catalogServices';
import { TARIFF_PAGE_SIZE } from '../../services/TariffService';
import type { Tariff } from '../../types/Tariff';
import { hasAllWeekdays, isStandardRow, reorderPage } from '../../utils/tariffOrder';
import { confirmAction } from '../lists/ArchiveReasonDialog';
import { SortableRow, SortableRows } from './SortableRows';
import { TariffDialog } from './TariffDialog';

export interface TariffOwner {
  kind: 'group' | 'inventory';
  id: number;
  /** Products for sale have prices without periods. */
  saleable?: boolean;
}

/** The tariffs of a product or a unit: 10 a page, reordered by dragging, the first is the standard one. */
export function TariffsTab({ owner }: { owner: TariffOwner }) {
  const { t } = useTranslation();
  const lookups = useCatalogLookups();
  const periodLabel = usePeriodLabel();
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Tariff[]>([]);
  const [count, setCount] = useState(0);
  const [editing, setEditing] = useState<Tariff | 'new' | null>(null);
  const saleable = !!owner.saleable;

  const load = useCallback(
    async (target: number) => {
      try {
        const tariffs = catalog().tariffs;
        const answer = owner.kind === 'group' ? await tariffs.listPageForGroup(owner.id, target, saleable) : await tariffs.listPageForInventory(owner.id, target, 'inventory');
        setRows(answer.results);
        setCount(answer.count);
        setPage(target);
      } catch (error) {
        if (isAxiosError(error) && error.response?.status === 404 && target !== 1) void load(1);
      }
    },
    [owner.kind, owner.id, saleable],
  );
  useEffect(() => void load(1), [load]);

  const onMove = async (from: number, to: number) => {
    const previous = rows;
    const moved = reorderPage(rows, from, to, page, TARIFF_PAGE_SIZE);
    setRows(moved);
    try {
      await catalog().tariffs.bulk({ edit: moved.map((row) => ({ id: row.id, order: row.order })) }, { skip_error_handling: true });
    } catch {
      setRows(previous);
    }
  };
  const remove = async (tariff: Tariff) => {
    if (!(await confirmAction(t('catalog.delete.confirm'), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().tariffs.delete(tariff.id);
    void load(1);
  };
  const weekdays = (tariff: Tariff) =>
    !tariff.weekdays || hasAllWeekdays(tariff.weekdays) ? t('catalog.weekdays.all') : tariff.weekdays.map((day) => t(`catalog.weekdays.short.${day}`)).join(', ');

  return (
    <div className="catalog-tariffs" data-testid="tariffs-tab">
      <Space style={{ marginBottom: 12 }}>
        <Button type="primary" icon={<PlusOutlined />} onClick={() => setEditing('new')} data-testid="tariff-add">
          {t('catalog.tariff.add')}
        </Button>
      </Space>
      {rows.length === 0 ? (
        <Empty description={t('catalog.no_data')} />
      ) : (
        <SortableRows ids={rows.map((row) => row.id)} onMove={(from, to) => void onMove(from, to)}>
          {rows.map((tariff, index) => (
            <SortableRow key={tariff.id} id={tariff.id} handle={rows.length > 1} className="catalog-tariff-row">
              <div style={{ display: 'grid', gridTemplateColumns: saleable ? '2fr 2fr 1fr auto' : '2fr 2fr 2fr 1fr auto', gap: 12, alignItems: 'center', padding: '6px 0', borderBottom: '1px solid #f0f0f0' }} data-testid="tariff-row">
                <span>
                  {tariff.name || (tariff.time_period != null ? lookups.periodById[String(tariff.time_period)]?.name : '')}
                  {isStandardRow(page, index) && <Tag style={{ marginLeft: 8 }}>{t('catalog.tariff.standard')}</Tag>}
                </span>
                {!saleable && <span>{tariff.time_period != null && lookups.periodById[String(tariff.time_period)] ? periodLabel(lookups.periodById[String(tariff.time_period)]) : ''}</span>}
                <span>{weekdays(tariff)}</span>
                <span>{formatMoney(tariff.price)}</span>
                <Space>
                  <Button size="small" icon={<EditOutlined />} onClick={() => setEditing(tariff)} aria-label={t('catalog.actions.edit')} />
                  <Button size="small" danger icon={<DeleteOutlined />} onClick={() => void remove(tariff)} aria-label={t('catalog.actions.delete')} />
                </Space>
              </div>
            </SortableRow>
          ))}
        </SortableRows>
      )}
      <Pager page={page} pageSize={TARIFF_PAGE_SIZE} count={count} onChange={(next) => void load(next)} />
      {editing && (
        <TariffDialog
          tariff={editing === 'new' ? null : editing}
          owner={owner}
          onClose={(saved) => {
            setEditing(null);
            if (saved) void load(page);
          }}
        />
      )}
    </div>
  );
}
