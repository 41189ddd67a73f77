import { Button, Input, Modal, Table } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { toast } from '../../../shared/services/toast';
import { usePickerPages } from '../../groups/hooks/usePickerPages';
import type { OrderItemUnit } from '../types/Order';
import { searchUnits, type UnitQuery } from '../services/unitLookup';

export interface UnitPickerListProps {
  query: Omit<UnitQuery, 'search' | 'page'>;
  /** Stores the units to leave out before each page is asked for (none when the opener already did). */
  prepare?: () => Promise<void>;
  onAdd(unit: OrderItemUnit): Promise<void>;
}

/** The searchable unit list of the order editor; adding a unit keeps the list open for the next one. */
export function UnitPickerList({ query, prepare, onAdd }: UnitPickerListProps) {
  const { t } = useTranslation();
  const list = usePickerPages(
    (search, page) => (prepare ? prepare() : Promise.resolve()).catch(() => undefined).then(() => searchUnits({ ...query, search, page })),
    [query.filterKey, query.rentalPoint, query.startAt, query.endAt, query.group, query.free],
  );
  const [adding, setAdding] = useState<number | null>(null);

  const add = async (unit: OrderItemUnit) => {
    setAdding(unit.id);
    try {
      await onAdd(unit);
      list.refresh();
    } catch (error) {
      toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
    } finally {
      setAdding(null);
    }
  };

  return (
    <>
      <Input.Search
        data-testid="unit-picker-search"
        allowClear
        placeholder={t('orders.inventories.search')}
        onChange={(event) => list.setSearch(event.target.value)}
      />
      <Table<OrderItemUnit>
        data-testid="unit-picker"
        rowKey="id"
        size="small"
        loading={list.loading}
        dataSource={list.rows}
        pagination={{ current: list.page, pageSize: 20, total: list.total, onChange: list.setPage, showSizeChanger: false }}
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
    </>
  );
}

/** The unit list in a dialog (replacing a line's unit). */
export function UnitPicker({ open, title, onClose, ...list }: UnitPickerListProps & { open: boolean; title?: string; prepare(): Promise<void>; onClose(): void }) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onCancel={onClose} footer={null} width={720} title={title ?? t('orders.inventories.add_unit')} destroyOnClose>
      {open ? <UnitPickerList {...list} /> : null}
    </Modal>
  );
}
