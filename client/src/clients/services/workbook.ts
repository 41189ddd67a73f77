import { columnsOf } from '../utils/importRows';
import { ExportAmount } from '../utils/tableExport';

/** Writes one sheet with a title row; numbers stay numbers. */
export async function buildWorkbook(rows: Record<string, unknown>[], columns: [key: string, title: string][]): Promise<Blob> {
  const { default: ExcelJS } = await import('exceljs');
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet('Sheet1');
  sheet.addRow(columns.map(([, title]) => title)).font = { bold: true };
  for (const row of rows) {
    sheet.addRow(columns.map(([key]) => {
      const value = row[key];
      if (value instanceof ExportAmount) return Number(value.text); // a spreadsheet's numbers are binary by its format
      return value === undefined || value === null ? '' : typeof value === 'object' ? JSON.stringify(value) : value;
    }));
  }
  sheet.columns.forEach((column) => (column.width = 18));
  const buffer = await workbook.xlsx.writeBuffer();
  return new Blob([buffer], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' });
}

function cellValue(value: unknown): unknown {
  if (value === null || value === undefined) return '';
  if (value instanceof Date) return value.toISOString().slice(0, 10);
  if (typeof value === 'object') {
    const cell = value as { text?: unknown; result?: unknown; richText?: { text: string }[]; hyperlink?: string };
    if (cell.richText) return cell.richText.map((part) => part.text).join('');
    if (cell.result !== undefined) return cellValue(cell.result);
    if (cell.text !== undefined) return String(cell.text);
  }
  return value;
}

/** The first sheet's rows as objects keyed by the header row's texts. */
export async function readWorkbookRows(data: ArrayBuffer): Promise<{ columns: string[]; rows: Record<string, unknown>[] }> {
  const { default: ExcelJS } = await import('exceljs');
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(data);
  const sheet = workbook.worksheets[0];
  if (!sheet) return { columns: [], rows: [] };
  const header: string[] = [];
  sheet.getRow(1).eachCell({ includeEmpty: true }, (cell, column) => {
    header[column] = String(cellValue(cell.value) ?? '').trim();
  });
  const rows: Record<string, unknown>[] = [];
  sheet.eachRow({ includeEmpty: false }, (row, number) => {
    if (number === 1) return;
    const record: Record<string, unknown> = {};
    header.forEach((name, column) => {
      if (name) record[name] = cellValue(row.getCell(column).value);
    });
    if (Object.values(record).some((value) => String(value).trim() !== '')) rows.push(record);
  });
  return { columns: header.filter(Boolean).length ? header.filter(Boolean) : columnsOf(rows), rows };
}

export { saveFile } from '../../shared/utils/saveFile';
