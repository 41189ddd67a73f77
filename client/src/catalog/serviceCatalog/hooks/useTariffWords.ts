import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import type { TariffWords } from '../utils/tariffLabels';

/** The translated words of tariff labels and the tenant's period names by id. */
export function useTariffWords(): { words: TariffWords; periodNames: Map<number, string> } {
  const { t } = useTranslation();
  const { periodById } = useCatalogLookups();
  return useMemo(
    () => ({
      words: { period: t('catalog.service.period_word'), oneTime: t('catalog.service.one_time') },
      periodNames: new Map(Object.values(periodById).map((period) => [period.id, period.name])),
    }),
    [t, periodById],
  );
}
