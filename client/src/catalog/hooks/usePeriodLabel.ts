import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import type { TimePeriod } from '../types/Tariff';
import { durationSeconds, formatPeriodLength } from '../utils/duration';

/** A period length in words ("1 d. 1 h."; "0 d." when empty). */
export function usePeriodLength() {
  const { t } = useTranslation();
  return useCallback(
    (time: unknown) => formatPeriodLength(durationSeconds(time), (unit) => t(`common.times_abb.${unit}`), `0 ${t('common.times_abb.day')}`),
    [t],
  );
}

/** "Name (1 d. 1 h.)": a period's name followed by its length. */
export function usePeriodLabel() {
  const length = usePeriodLength();
  return useCallback((period: Pick<TimePeriod, 'name' | 'time'>) => `${period.name} (${length(period.time)})`, [length]);
}
