/** Moves one row of a page and numbers the page's rows by their overall position (1-based). */
export function reorderPage<T extends { id: number }>(rows: T[], from: number, to: number, page: number, pageSize: number): (T & { order: number })[] {
  const moved = [...rows];
  const [row] = moved.splice(from, 1);
  moved.splice(to, 0, row);
  return moved.map((item, position) => ({ ...item, order: (page - 1) * pageSize + position + 1 }));
}

/** The standard tariff is the first one overall: first row of the first page. */
export const isStandardRow = (page: number, index: number) => page === 1 && index === 0;

export const ALL_WEEKDAYS = [0, 1, 2, 3, 4, 5, 6];

export const hasAllWeekdays = (weekdays: number[] | null | undefined) =>
  !!weekdays && ALL_WEEKDAYS.every((day) => weekdays.includes(day));
