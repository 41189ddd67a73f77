import type { ReportRow } from '../services/inventorizationTypes';

/** Entries of one cell: the new condition and how many checks reached it. */
export interface ReportEntry {
  state: number;
  count: number;
}

export interface ReportLine {
  employee: number | null;
  /** By previous condition; the key "first" holds checks with no previous condition. */
  cells: Record<string, ReportEntry[]>;
}

export const FIRST_CHECK = 'first';

/** One line per employee, and inside it one cell per previous condition. */
export function reportTable(rows: ReportRow[]): ReportLine[] {
  const lines = new Map<string, ReportLine>();
  for (const row of rows) {
    const key = String(row.created_by);
    const line = lines.get(key) ?? { employee: row.created_by, cells: {} };
    lines.set(key, line);
    const cell = (line.cells[row.prev === null || row.prev === undefined ? FIRST_CHECK : String(row.prev)] ??= []);
    const entry = cell.find((item) => item.state === row.state);
    if (entry) entry.count += row.count;
    else cell.push({ state: row.state, count: row.count });
  }
  return [...lines.values()];
}

/** The first and last day of the month of `today` ("YYYY-MM-DD"). */
export function monthPeriod(today: string): [string, string] {
  const [year, month] = today.split('-').map(Number);
  const last = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const prefix = `${year}-${String(month).padStart(2, '0')}`;
  return [`${prefix}-01`, `${prefix}-${String(last).padStart(2, '0')}`];
}
