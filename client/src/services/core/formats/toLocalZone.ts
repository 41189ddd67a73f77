import dayjs, { type Dayjs } from 'dayjs';
import '../dates/tenantZone';

export { LOCAL_ZONE } from '../dates/zoneOffset';

/**
 * A moment as shown to users, on the tenant's clock. Text with an explicit zone is converted;
 * text without one is already the tenant's wall-clock time; dates and numbers are converted.
 */
export function toLocalZone(value: string | number | Date | Dayjs): Dayjs {
  return dayjs.tz(value);
}

/** Today on the tenant's clock as the API takes days ("YYYY-MM-DD"). */
export function localToday(): string {
  return dayjs.tz().format('YYYY-MM-DD');
}
