import { CheckOutlined } from '@ant-design/icons';
import { Button, Input, Modal, Select, Space, Table, Typography } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { toast } from '../../../shared/services/toast';
import type { InventorySet } from '../../../catalog/sets';
import type { OrderItem, OrderItemUnit } from '../../orders/types/Order';
import { setUnitLookup, type SetUnitLookup, type SetUnitQuery } from '../services/setUnitLookup';
import { acceptUnit, choiceLines, choiceSlots, picksOfLines, setGroups, type ChoicePicks } from '../utils/setChoice';
import { chosenSetPrice } from '../utils/setPricing';

const SEARCH_DELAY_MS = 500;

export interface SetChoiceDialogProps {
  set: InventorySet;
  setGroup: string;
  /** The instance's lines when an added set is edited. */
  current: Record<string, OrderItem>;
  defaultPeriod: number | null;
  order: { rent_start: string | null; rent_end: string | null };
  query: Omit<SetUnitQuery, 'groups'>;
  /** Units on the order outside this set. */
  excluded: number[];
  taken(key: string): boolean;
  lookup?: SetUnitLookup;
  onApply(lines: Record<string, OrderItem>): void;
  onClose(): void;
}

const unitLabel = (unit: OrderItemUnit) => `${unit.name ?? ''}${unit.unique_id ? ` #${unit.unique_id}` : ''}`;

/** Fills each member of a set with a unit, picked from a list or by barcode, at a chosen set price. */
export function SetChoiceDialog({ set, setGroup, current, defaultPeriod, order, query, excluded, taken, lookup = setUnitLookup, onApply, onClose }: SetChoiceDialogProps) {
  const { t } = useTranslation();
  const slots = useMemo(() => choiceSlots(set), [set]);
  const unitQuery = useMemo(() => ({ ...query, groups: setGroups(set) }), [query, set]);
  const [priceId, setPriceId] = useState<number | null>(() => chosenSetPrice(set, Object.values(current), defaultPeriod)?.id ?? null);
  const [picks, setPicks] = useState<ChoicePicks>(() => picksOfLines(set, Object.values(current)));
  const [search, setSearch] = useState('');
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<OrderItemUnit[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const [barcode, setBarcode] = useState('');
  const seq = useRef(0);
  const blocked = new Set(excluded);

  useEffect(() => {
    const mine = ++seq.current;
    setLoading(true);
    const timer = setTimeout(() => {
      lookup
        .search(unitQuery, search.trim(), page)
        .then((answer) => {
          if (mine !== seq.current) return;
          setRows(answer.results);
          setCount(answer.count);
        }, () => mine === seq.current && setRows([]))
        .finally(() => mine === seq.current && setLoading(false));
    }, search ? SEARCH_DELAY_MS : 0);
    return () => clearTimeout(timer);
  }, [lookup, unitQuery, search, page]);

  /** Puts a unit into the set, or says why it cannot go in. */
  const accept = (unit: OrderItemUnit, byBarcode = false) => {
    const result = acceptUnit(set, picks, unit);
    if (!result.ok) {
      toast.error(t('orders.inventories.set_reject', { name: unit.name ?? '', id: unit.unique_id || unit.id }));
      return;
    }
    setPicks(result.picks);
    toast.success(t(byBarcode ? 'orders.inventories.barcode_added' : 'orders.inventories.set_added'));
  };

  const scan = async () => {
    const code = barcode.trim();
    if (!code) return;
    setBarcode('');
    const unit = await lookup.byBarcode(unitQuery, code).catch(() => null);
    if (!unit || blocked.has(unit.id)) toast.error(t('orders.inventories.barcode_not_found'));
    else accept(unit, true);
  };

  const apply = () => {
    const price = (set.prices ?? []).find((candidate) => candidate.id === priceId) ?? null;
    onApply(choiceLines(set, setGroup, picks, price, current, order, taken));
  };

  const itemName = (groupId: number | null) => (set.items ?? []).find((item) => item.group_id === groupId)?.group_name ?? `#${groupId}`;

  return (
    <Modal
      open
      width={760}
      title={set.name}
      onCancel={onClose}
      data-testid="set-choice"
      footer={[
        <Button key="cancel" onClick={onClose}>{t('common.cancel')}</Button>,
        <Button key="apply" type="primary" disabled={!Object.keys(picks).length} onClick={apply} data-testid="set-choice-apply">{t('common.save')}</Button>,
      ]}
    >
      <Space direction="vertical" style={{ width: '100%' }}>
        <Select
          style={{ width: 320 }}
          placeholder={t('common.select.tarif')}
          value={priceId ?? undefined}
          onChange={(value) => setPriceId(value)}
          options={(set.prices ?? []).map((price) => ({ value: price.id, label: `${price.name} — ${formatMoney(price.price ?? 0)}` }))}
          data-testid="set-choice-price"
        />
        <Table
          size="small"
          pagination={false}
          rowKey="key"
          dataSource={slots}
          columns={[
            { key: 'member', title: t('orders.inventories.set_member'), render: (_, slot) => slot.groups.map(itemName).join(' / ') },
            {
              key: 'unit',
              title: t('orders.inventories.name'),
              render: (_, slot) => (
                <span data-testid={`set-slot-${slot.key}`}>
                  {picks[slot.key] ? <><CheckOutlined style={{ color: '#52c41a', marginRight: 6 }} />{unitLabel(picks[slot.key])}</> : <Typography.Text type="secondary">—</Typography.Text>}
                </span>
              ),
            },
          ]}
        />
        <Input
          placeholder={t('orders.inventories.barcode')}
          value={barcode}
          onChange={(event) => setBarcode(event.target.value)}
          onPressEnter={() => void scan()}
          data-testid="set-choice-barcode"
        />
        <Input.Search allowClear placeholder={t('orders.inventories.search')} onChange={(event) => { setSearch(event.target.value); setPage(1); }} data-testid="set-choice-search" />
        <Table<OrderItemUnit>
          size="small"
          rowKey="id"
          loading={loading}
          dataSource={rows.filter((unit) => !blocked.has(unit.id))}
          pagination={{ current: page, pageSize: 10, total: count, onChange: setPage, showSizeChanger: false }}
          columns={[
            { key: 'name', title: t('orders.inventories.name'), render: (_, unit) => unitLabel(unit) },
            { key: 'group', title: t('orders.inventories.set_member'), render: (_, unit) => itemName(unit.group ?? null) },
            {
              key: 'add',
              width: 110,
              render: (_, unit) => (
                <Button size="small" type="primary" onClick={() => accept(unit)} data-testid={`set-choice-add-${unit.id}`}>
                  {t('common.add')}
                </Button>
              ),
            },
          ]}
        />
      </Space>
    </Modal>
  );
}
