import dayjs from 'dayjs';
import type { SchedulePeriod } from './schedulePeriod';

export interface ScheduleDay {
  date: string;
  weekday: string;
  dayOfMonth: number;
  /** "D MMM" on the first column and on each month's first day. */
  label: string | null;
  weekend: boolean;
  monthStart: boolean;
  today: boolean;
}

/** The header cells of the period (weekday names in the current date locale). */
export function scheduleDays(period: SchedulePeriod, today: string): ScheduleDay[] {
  const first = dayjs(period.start, 'YYYY-MM-DD');
  return Array.from({ length: period.days }, (_, i) => {
    const day = first.add(i, 'day');
    const date = day.format('YYYY-MM-DD');
    const monthStart = day.date() === 1;
    return {
      date,
      weekday: day.format('dd'),
      dayOfMonth: day.date(),
      label: i === 0 || monthStart ? day.format('D MMM') : null,
      weekend: day.day() === 0 || day.day() === 6,
      monthStart,
      today: date === today,
    };
  });
}

const WHITE: Rgb = [0xff, 0xff, 0xff];
const WEEKEND: Rgb = [0xfa, 0xfa, 0xfa];
const DAY_LINE: Rgb = [0xf0, 0xf0, 0xf0];
type Rgb = [number, number, number];

/**
 * One week of the grid's background as a one-pixel-high picture, Saturday first: a day line at
 * the left of each day and the weekend shaded. A repeated picture costs the browser far less to
 * draw than gradients while scrolling. 24-bit BMP, written directly (no canvas needed).
 */
export function weekTile(dayWidth: number): string {
  const width = 7 * dayWidth;
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const bytes = new Uint8Array(54 + rowBytes);
  const view = new DataView(bytes.buffer);
  bytes[0] = 0x42; // "BM"
  bytes[1] = 0x4d;
  view.setUint32(2, bytes.length, true);
  view.setUint32(10, 54, true); // pixels follow the two headers
  view.setUint32(14, 40, true);
  view.setInt32(18, width, true);
  view.setInt32(22, 1, true);
  view.setUint16(26, 1, true); // planes
  view.setUint16(28, 24, true); // bits per pixel, no compression
  view.setUint32(34, rowBytes, true);
  for (let x = 0; x < width; x++) {
    const colour = x % dayWidth === 0 ? DAY_LINE : x < 2 * dayWidth ? WEEKEND : WHITE;
    bytes.set([colour[2], colour[1], colour[0]], 54 + x * 3); // stored blue, green, red
  }
  let text = '';
  bytes.forEach((byte) => (text += String.fromCharCode(byte)));
  return `data:image/bmp;base64,${btoa(text)}`;
}

/**
 * The day lines and weekend shading of the whole period as one repeated background (no element
 * per day), the week tile placed at the first Saturday.
 */
export function dayBackground(days: ScheduleDay[], left: number, dayWidth: number) {
  // The tile repeats both ways, so it may start at a Saturday after the period's first day.
  const firstSaturday = days.length ? (6 - dayjs(days[0].date, 'YYYY-MM-DD').day()) % 7 : 0;
  const weekendAt = left + firstSaturday * dayWidth;
  return {
    backgroundColor: '#fff',
    backgroundImage: `url(${weekTile(dayWidth)})`,
    backgroundPosition: `${weekendAt}px 0`,
    backgroundRepeat: 'repeat',
  };
}
