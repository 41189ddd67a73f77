import { Select, Space } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { catalog, type Tariff, type TimePeriod } from '../../../catalog';
import { durationSeconds, durationText } from '../../../catalog/utils/duration';
import { formatMoney, labelWithNote } from '../../../services/core/formats';
import { orderServices } from '../services/orderServices';
import type { OrderItem } from '../types/Order';
import { AmountInput, DurationInput } from './AmountInput';
import { lineTariffQuery, type TariffQuery } from '../utils/lineTariffQuery';

const MANUAL = -1;
const tariffLists = new Map<string, Promise<Tariff[]>>();

/** The tariffs a query names, read once while the program runs (a failed read is tried again next time). */
function tariffsOf(query: TariffQuery, key: string): Promise<Tariff[]> {
  let known = tariffLists.get(key);
  if (!known) {
    known = catalog().tariffs.list({ ...query, page: 1, pageSize: 100, skip_error_handling: true }).then((page) => page.results, () => {
      tariffLists.delete(key);
      return [];
    });
    tariffLists.set(key, known);
  }
  return known;
}

/** A line's price: one of the tariffs it may take (its product's, its unit's in a set, a good's prices), or a price and duration typed by hand. */
export function LineTariffCell({ line, disabled, onChange }: { line: OrderItem; disabled: boolean; onChange(changes: Partial<OrderItem>): void }) {
  const { t } = useTranslation();
  const [tariffs, setTariffs] = useState<Tariff[]>([]);
  const [manual, setManual] = useState(line.tarif === null);
  const [periods, setPeriods] = useState<TimePeriod[]>([]);
  useEffect(() => {
    void orderServices().catalog.timePeriods().then(setPeriods);
  }, []);
  const query = lineTariffQuery(line);
  const queryKey = query ? JSON.stringify(query) : null;

  useEffect(() => {
    if (!queryKey) return;
    let live = true;
    void tariffsOf(JSON.parse(queryKey) as TariffQuery, queryKey).then((list) => {
      if (!live) return;
      setTariffs(list);
      if (!list.length) setManual(true);
    });
    return () => {
      live = false;
    };
  }, [queryKey]);

  const periodName = (tariff: Tariff) => periods.find((period) => period.id === tariff.time_period)?.name ?? '';
  const pick = (id: number) => {
    if (id === MANUAL) {
      setManual(true);
      onChange({ tarif: null });
      return;
    }
    const tariff = tariffs.find((candidate) => candidate.id === id);
    if (!tariff) return;
    setManual(false);
    const period = periods.find((candidate) => candidate.id === tariff.time_period);
    onChange({ tarif: tariff.id, tarif_price: String(tariff.price), tarif_duration: period ? durationText(durationSeconds(period.time)) : '' });
  };

  return (
    <Space direction="vertical" size={4} data-testid="order-line-tariff">
      <Select
        size="small"
        style={{ minWidth: 180 }}
        disabled={disabled}
        value={manual ? MANUAL : line.tarif ?? undefined}
        onChange={pick}
        options={[
          ...tariffs.map((tariff) => ({ value: tariff.id, label: `${formatMoney(tariff.price)} · ${labelWithNote(tariff.name, periodName(tariff))}` })),
          { value: MANUAL, label: t('common.label.manual_input') },
        ]}
      />
      {manual ? (
        <Space size={4}>
          <AmountInput disabled={disabled} value={line.tarif_price ?? '0'} data-testid="order-line-price" onChange={(text) => onChange({ tarif: null, tarif_price: text })} />
          <DurationInput
            style={{ width: 120 }}
            disabled={disabled}
            title={t('orders.tarif.duration')}
            placeholder="1 00:00:00"
            value={line.tarif_duration}
            data-testid="order-line-duration"
            onChange={(text) => onChange({ tarif: null, tarif_duration: text })}
          />
        </Space>
      ) : null}
    </Space>
  );
}
