import { civilFromDays, DAY_MS, floorDivInt } from './moments';

const pad = (value: number, width = 2) => String(value).padStart(width, '0');

/** "YYYY-MM-DDTHH:MM:SS.mmmZ", the form moments are stored in. */
export function formatMoment(at: number): string {
  const day = floorDivInt(at, DAY_MS);
  const [year, month, date] = civilFromDays(day);
  const ms = at - day * DAY_MS;
  const seconds = Math.floor(ms / 1000);
  return `${pad(year, 4)}-${pad(month)}-${pad(date)}T${pad(Math.floor(seconds / 3600))}:${pad(
    Math.floor((seconds % 3600) / 60),
  )}:${pad(seconds % 60)}.${pad(ms % 1000, 3)}Z`;
}
