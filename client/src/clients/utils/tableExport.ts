export type ExportFormat = 'xlsx' | 'csv' | 'tsv';

/**
 * An exact amount in an export: written from its decimal text as a number cell (plain notation,
 * the file's decimal separator), never through a binary fraction.
 */
export class ExportAmount {
  constructor(readonly text: string) {}
}

const MAX_CELL = 32766;
const FORMULA_START = /^[=+\-@\t\r]/;

export interface DelimitedOptions {
  delimiter: ',' | '\t';
  decimal: ',' | '.';
}

function plainNumber(value: number, decimal: string): string {
  const text = value.toLocaleString('en-US', { useGrouping: false, maximumFractionDigits: 20 });
  return decimal === '.' ? text : text.replace('.', decimal);
}

/** One cell's text: numbers in plain notation, objects as JSON, formulas defused, long text cut. */
export function cellText(value: unknown, decimal: string): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'number') return Number.isFinite(value) ? plainNumber(value, decimal) : '';
  if (value instanceof ExportAmount) return decimal === '.' ? value.text : value.text.replace('.', decimal);
  let text = typeof value === 'object' ? JSON.stringify(value) : String(value);
  if (text.length > MAX_CELL) text = `${text.slice(0, MAX_CELL)}…`;
  if (FORMULA_START.test(text) && !Number.isFinite(Number(text.trim()))) text = `'${text}`;
  return text;
}

function quoted(text: string, delimiter: string): string {
  return text.includes('"') || text.includes(delimiter) || text.includes('\n') || text.includes('\r') ? `"${text.replace(/"/g, '""')}"` : text;
}

/** CSV or TSV text: a title row, then the chosen keys of each row, lines joined by a line feed. */
export function buildDelimited(rows: Record<string, unknown>[], columns: [key: string, title: string][], options: DelimitedOptions): string {
  const line = (cells: string[]) => cells.map((cell) => quoted(cell, options.delimiter)).join(options.delimiter);
  const lines = [line(columns.map(([, title]) => title))];
  for (const row of rows) lines.push(line(columns.map(([key]) => cellText(row[key], options.decimal))));
  return lines.join('\n');
}

/** "YYYY-MM-DD HH-mm" of the local clock, the default file name. */
export function defaultExportName(now = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())} ${pad(now.getHours())}-${pad(now.getMinutes())}`;
}
