import { useTranslation } from 'react-i18next';

/** The short name of a weekday (Monday = 0). */
export function WeekdayName({ day }: { day: number }) {
  const { t } = useTranslation();
  return <>{t(`orders.schedule.weekday_short.${day}`)}</>;
}
