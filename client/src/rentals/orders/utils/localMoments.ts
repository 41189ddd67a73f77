import dayjs, { type Dayjs } from 'dayjs';
import { LOCAL_ZONE, toLocalZone } from '../../../services/core/formats/toLocalZone';

/** A stored moment as a picker value in the Almaty zone. */
export function toPickerValue(value: string | null | undefined): Dayjs | null {
  if (!value) return null;
  const local = toLocalZone(value);
  // Pickers show the wall-clock time of the value they get: hand them the Almaty wall clock.
  return local.isValid() ? dayjs(local.format('YYYY-MM-DDTHH:mm:ss')) : null;
}

/** A picked wall-clock time, read as Almaty time, as the moment the service stores. */
export function fromPickerValue(value: Dayjs | null): string | null {
  return value ? dayjs.tz(value.format('YYYY-MM-DDTHH:mm:ss'), LOCAL_ZONE).toISOString() : null;
}
