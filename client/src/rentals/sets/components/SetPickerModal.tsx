import { Modal } from 'antd';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SetList, type InventorySet } from '../../../catalog/sets';

/** The set list as the order's picker: limited to the order's rental point and period, with an add action. */
export function SetPickerModal({ open, rentalPoint, startAt, endAt, filterKey, prepare, onAdd, onClose }: {
  open: boolean;
  rentalPoint: number | null;
  startAt: string | null;
  endAt: string | null;
  filterKey: string;
  prepare(): Promise<unknown>;
  onAdd(set: InventorySet, count: number): Promise<void>;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const [filters, setFilters] = useState<Record<string, string>>({});
  const fixed = useMemo(
    () => ({
      filter_key: filterKey,
      ...(rentalPoint ? { rental_point: rentalPoint } : {}),
      ...(startAt && endAt ? { start_at: startAt, end_at: endAt } : {}),
    }),
    [filterKey, rentalPoint, startAt, endAt],
  );
  const change = (changes: Record<string, string | number | null>) =>
    setFilters((current) => {
      const next = { ...current };
      for (const [key, value] of Object.entries(changes)) {
        if (value === null || value === '') delete next[key];
        else next[key] = String(value);
      }
      return next;
    });
  return (
    <Modal open={open} onCancel={onClose} footer={null} width={960} title={t('orders.inventories.add_set')} destroyOnClose data-testid="set-picker">
      {open ? <SetList filters={filters} setFilters={change} fixed={fixed} prepare={prepare} onAdd={onAdd} /> : null}
    </Modal>
  );
}
