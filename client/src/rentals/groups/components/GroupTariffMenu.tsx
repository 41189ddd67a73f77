import { Select } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Tariff, TimePeriod } from '../../../catalog';
import { formatMoney, labelWithNote } from '../../../services/core/formats';
import { orderServices } from '../../orders/services/orderServices';
import type { TariffValues } from '../services/OrderGroups';
import { tariffValues } from '../utils/tariffValues';

const known = new Map<number, Promise<Tariff[]>>();

function tariffsOf(groupId: number): Promise<Tariff[]> {
  let list = known.get(groupId);
  if (!list) {
    list = orderServices().catalog.tariffsOfGroup(groupId).catch(() => {
      known.delete(groupId);
      return [];
    });
    known.set(groupId, list);
  }
  return list;
}

/** A product's tariff on the order; choosing one prices every line of it not yet returned. */
export function GroupTariffMenu({ groupId, value, disabled, onChange }: { groupId: number; value: number | null | undefined; disabled: boolean; onChange(values: TariffValues): void }) {
  const { t } = useTranslation();
  const [tariffs, setTariffs] = useState<Tariff[]>([]);
  const [periods, setPeriods] = useState<TimePeriod[]>([]);
  useEffect(() => {
    let live = true;
    void Promise.all([tariffsOf(groupId), orderServices().catalog.timePeriods()]).then(([list, all]) => {
      if (!live) return;
      setTariffs(list);
      setPeriods(all);
    });
    return () => {
      live = false;
    };
  }, [groupId]);
  const periodName = (tariff: Tariff) => periods.find((period) => period.id === tariff.time_period)?.name ?? '';
  return (
    <Select
      size="small"
      style={{ minWidth: 180 }}
      disabled={disabled || !tariffs.length}
      placeholder={t('common.select.tarif')}
      value={tariffs.some((tariff) => tariff.id === value) ? value : undefined}
      onChange={(id: number) => {
        const tariff = tariffs.find((candidate) => candidate.id === id);
        if (tariff) onChange(tariffValues(tariff, periods));
      }}
      options={tariffs.map((tariff) => ({ value: tariff.id, label: `${formatMoney(tariff.price)} · ${labelWithNote(tariff.name, periodName(tariff))}` }))}
      data-testid="order-group-tariff"
    />
  );
}
