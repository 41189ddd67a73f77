import { Input } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../shared/services/toast';
import type { OrderItemUnit } from '../../orders/types/Order';
import { setUnitLookup } from '../../sets/services/setUnitLookup';

/**
 * A hand scanner types the code followed by Enter: the unit with that article that is not
 * disabled and not yet on the order is added.
 */
export function UnitBarcodeInput({ filterKey, excluded, disabled, prepare, onUnit }: {
  filterKey: string;
  /** Units already on the order (left out here too, should the service not do it). */
  excluded: number[];
  disabled: boolean;
  /** Stores the units to leave out under `filterKey`. */
  prepare(): Promise<void>;
  onUnit(unit: OrderItemUnit): Promise<void>;
}) {
  const { t } = useTranslation();
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const scan = async () => {
    const text = code.trim();
    if (!text || busy) return;
    setCode('');
    setBusy(true);
    try {
      await prepare().catch(() => undefined);
      const unit = await setUnitLookup.byBarcode({ groups: [], filterKey, rentalPoint: null, startAt: null, endAt: null }, text).catch(() => null);
      if (!unit || excluded.includes(unit.id)) {
        toast.error(t('orders.inventories.barcode_not_found'));
        return;
      }
      await onUnit(unit);
      toast.success(t('orders.inventories.barcode_added'));
    } catch {
      toast.error(t('common.error.generic'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <Input
      size="small"
      allowClear
      style={{ width: 220 }}
      disabled={disabled}
      placeholder={t('orders.inventories.barcode')}
      value={code}
      onChange={(event) => setCode(event.target.value)}
      onPressEnter={() => void scan()}
      data-testid="order-barcode"
    />
  );
}
