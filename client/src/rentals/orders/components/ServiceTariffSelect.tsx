import { Select } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { TimePeriod } from '../../../catalog';
import { editorTariffLabel, serviceCatalog, type ServiceTariff } from '../../../catalog/serviceCatalog';
import { formatMoney } from '../../../services/core/formats';
import { orderServices } from '../services/orderServices';
import type { ServiceLine } from '../types/ServiceLine';
import { serviceTariffChoice } from '../utils/newServiceLine';

const MANUAL = -1;
const tariffsByService = new Map<number, Promise<ServiceTariff[]>>();

/** A service's tariffs, read once per service while the program runs (a failed read is tried again next time). */
function serviceTariffs(serviceId: number): Promise<ServiceTariff[]> {
  let known = tariffsByService.get(serviceId);
  if (!known) {
    known = serviceCatalog()
      .get(serviceId, { params: { skip_error_handling: true, skip_loader: true } })
      .then((service) => [...(service.tarifs ?? [])].sort((a, b) => (a.order ?? 0) - (b.order ?? 0)))
      .catch(() => {
        tariffsByService.delete(serviceId);
        return [];
      });
    tariffsByService.set(serviceId, known);
  }
  return known;
}

/** A service line's tariff: one of the service's own tariffs, or a price typed by hand. */
export function ServiceTariffSelect({ line, disabled, onChange }: { line: ServiceLine; disabled: boolean; onChange(changes: Partial<ServiceLine>): void }) {
  const { t } = useTranslation();
  const [tariffs, setTariffs] = useState<ServiceTariff[]>([]);
  const [periods, setPeriods] = useState<TimePeriod[]>([]);
  useEffect(() => {
    void orderServices().catalog.timePeriods().then(setPeriods);
  }, []);
  useEffect(() => {
    if (line.service == null) return;
    let live = true;
    void serviceTariffs(line.service).then((list) => live && setTariffs(list));
    return () => {
      live = false;
    };
  }, [line.service]);
  const periodNames = useMemo(() => new Map(periods.map((period) => [period.id, period.name])), [periods]);
  const periodSeconds = useMemo(() => new Map(periods.map((period) => [period.id, period.time as unknown])), [periods]);
  const pick = (id: number) => {
    if (id === MANUAL) return onChange({ tarif: null, one_time_payment: false });
    const tariff = tariffs.find((candidate) => candidate.id === id);
    if (tariff) onChange(serviceTariffChoice(tariff, periodSeconds));
  };
  return (
    <Select<number>
      size="small"
      style={{ minWidth: 200 }}
      disabled={disabled}
      data-testid="order-service-tariff"
      placeholder={t('common.select.tarif')}
      value={line.tarif ?? (line.tarif === null && Number(line.tarif_price) > 0 ? MANUAL : undefined)}
      onChange={pick}
      options={[
        ...tariffs.map((tariff) => ({ value: tariff.id, label: editorTariffLabel(tariff, t('common.one_time'), formatMoney(tariff.price), periodNames) })),
        { value: MANUAL, label: t('common.label.manual_input') },
      ]}
    />
  );
}
