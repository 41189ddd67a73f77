import type { Dayjs } from 'dayjs';
import { toLocalZone } from './toLocalZone';

/** A moment in the Almaty zone with the given pattern; nothing for an empty value. */
export function formatDate(value: string | number | Date | Dayjs | null | undefined, pattern = 'DD-MM-YYYY, HH:mm'): string {
  if (value === null || value === undefined || value === '') return '';
  const local = toLocalZone(value);
  return local.isValid() ? local.format(pattern) : '';
}
