import { saveFile } from '../../shared/utils/saveFile';

const FORMULA_START = /^[=+\-@\t\r]/;

function cell(value: unknown, decimal: string): string {
  if (value === null || value === undefined) return '';
  let text: string;
  if (typeof value === 'number') text = String(value).replace('.', decimal);
  else if (typeof value === 'object') text = JSON.stringify(value);
  else {
    text = String(value);
    // Spreadsheet programs would run such a cell as a formula.
    if (FORMULA_START.test(text) && !Number.isFinite(Number(text))) text = `'${text}`;
  }
  return /[",\n\r]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/** CSV text (with a byte-order mark) of the rows under the given column titles. */
export function toCsv<K extends string>(rows: Record<K, unknown>[], columns: [K, string][], decimal = '.'): string {
  const lines = [columns.map(([, title]) => cell(title, decimal)).join(',')];
  for (const row of rows) lines.push(columns.map(([key]) => cell(row[key], decimal)).join(','));
  return `\uFEFF${lines.join('\n')}`;
}

export function downloadText(text: string, fileName: string, type = 'text/csv'): void {
  saveFile(new Blob([text], { type }), fileName);
}
