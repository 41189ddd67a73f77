import { Button, Input, Modal, Table } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { toast } from '../../../shared/services/toast';
import type { OrderItemUnit } from '../types/Order';
import { searchUnits, type UnitQuery } from '../services/unitLookup';

const SEARCH_DELAY_MS = 500;

/** The unit list of the order editor; adding a unit keeps the picker open for the next one. */
export function UnitPicker({ open, title, query, prepare, onAdd, onClose }: {
  open: boolean;
  title?: string;
  query: Omit<UnitQuery, 'search' | 'page'>;
  /** Stores the units to leave out before the list is asked for. */
  prepare(): Promise<void>;
  onAdd(unit: OrderItemUnit): Promise<void>;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<OrderItemUnit[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const [adding, setAdding] = useState<number | null>(null);
  const [version, setVersion] = useState(0);
  const seq = useRef(0);

  useEffect(() => {
    if (!open) return;
    const mine = ++seq.current;
    setLoading(true);
    const timer = setTimeout(() => {
      prepare()
        .catch(() => undefined)
        .then(() => searchUnits({ ...query, search: search.trim(), page }))
        .then((answer) => {
          if (mine !== seq.current) return;
          setRows(answer.results);
          setCount(answer.count);
        })
        .catch(() => mine === seq.current && setRows([]))
        .finally(() => mine === seq.current && setLoading(false));
    }, search ? SEARCH_DELAY_MS : 0);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, search, page, version, query.filterKey, query.rentalPoint, query.startAt, query.endAt, query.group, query.free]);

  const add = async (unit: OrderItemUnit) => {
    setAdding(unit.id);
    try {
      await onAdd(unit);
      setVersion((value) => value + 1);
    } catch (error) {
      toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
    } finally {
      setAdding(null);
    }
  };

  return (
    <Modal open={open} onCancel={onClose} footer={null} width={720} title={title ?? t('orders.inventories.add_unit')} destroyOnClose>
      <Input.Search
        data-testid="unit-picker-search"
        allowClear
        placeholder={t('orders.inventories.search')}
        onChange={(event) => {
          setSearch(event.target.value);
          setPage(1);
        }}
      />
      <Table<OrderItemUnit>
        data-testid="unit-picker"
        rowKey="id"
        size="small"
        loading={loading}
        dataSource={rows}
        pagination={{ current: page, pageSize: 20, total: count, onChange: setPage, showSizeChanger: false }}
        columns={[
          { key: 'name', title: t('orders.inventories.name'), render: (_, unit) => unit.name },
          { key: 'unique_id', title: '#', render: (_, unit) => unit.unique_id },
          {
            key: 'add',
            width: 120,
            render: (_, unit) => (
              <Button size="small" type="primary" data-testid={`unit-add-${unit.id}`} loading={adding === unit.id} disabled={adding !== null} onClick={() => void add(unit)}>
                {t('common.add')}
              </Button>
            ),
          },
        ]}
      />
    </Modal>
  );
}
