import dayjs from 'dayjs';

/** The weeks (Monday first) of a month as "YYYY-MM-DD", null outside the month. */
export function monthGrid(month: string): (string | null)[][] {
  const first = dayjs(`${month.slice(0, 7)}-01`);
  const lead = (first.day() + 6) % 7;
  const cells: (string | null)[] = Array.from({ length: lead }, () => null);
  for (let day = 0; day < first.daysInMonth(); day += 1) cells.push(first.add(day, 'day').format('YYYY-MM-DD'));
  while (cells.length % 7) cells.push(null);
  return Array.from({ length: cells.length / 7 }, (_, week) => cells.slice(week * 7, week * 7 + 7));
}

/** The month first shown: today's when the schedule covers it, else the schedule's first. */
export function initialMonth(dates: string[], today: string): string {
  if (!dates.length) return today.slice(0, 7);
  const [first, last] = [dates[0], dates[dates.length - 1]];
  return today >= first && today <= last ? today.slice(0, 7) : first.slice(0, 7);
}
