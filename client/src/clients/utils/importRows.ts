export type ImportKind = 'individual' | 'legal';

/** Target fields of the client import, in the order the wizard asks for them. */
export const IMPORT_FIELDS: Record<ImportKind, readonly string[]> = {
  individual: ['name', 'phone', 'email', 'attraction_method', 'iin', 'document_number', 'issue_date', 'issue_date_end', 'birth_date', 'issuer', 'created_at'],
  legal: ['name', 'phone', 'email', 'attraction_method', 'bin', 'director', 'bank', 'address', 'iban', 'bik', 'created_at'],
};

/** Target field → chosen column (null: skipped). */
export type ImportMapping = Record<string, string | null>;

export interface ImportError {
  /** 1-based row of the file's data. */
  row: number;
  column: string;
  info: string;
}

function cellText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (value instanceof Date) return value.toISOString().slice(0, 10);
  return String(value).trim();
}

/** Every row carries every target field; a skipped field or an empty cell is an empty text. */
export function buildImportRows(kind: ImportKind, rows: Record<string, unknown>[], mapping: ImportMapping): Record<string, string>[] {
  return rows.map((row) =>
    Object.fromEntries(
      IMPORT_FIELDS[kind].map((field) => {
        const column = mapping[field];
        return [field, column ? cellText(row[column]) : ''];
      }),
    ),
  );
}

/** Columns still free for the next mapping step (a column is used once). */
export function freeColumns(columns: string[], mapping: ImportMapping): string[] {
  const used = new Set(Object.values(mapping).filter(Boolean));
  return columns.filter((column) => !used.has(column));
}

const messages = (value: unknown): string[] =>
  Array.isArray(value) ? value.map(String) : value === undefined || value === null ? [] : [String(value)];

/**
 * The per-row errors of an import answer: an `errors` list of {row, column, info}, else a refused
 * request's `data` with one object of field messages per sent row.
 */
export function importErrors(answer: unknown): ImportError[] {
  const body = (answer ?? {}) as { errors?: unknown; data?: unknown };
  const found: ImportError[] = [];
  // A refusal may carry both forms of the same errors: the flat list wins.
  if (Array.isArray(body.errors) && body.errors.length) {
    for (const entry of body.errors) {
      const error = (entry ?? {}) as Record<string, unknown>;
      found.push({ row: Number(error.row) || 0, column: String(error.column ?? ''), info: String(error.info ?? error.message ?? '') });
    }
  }
  if (!found.length && Array.isArray(body.data)) {
    body.data.forEach((rowErrors, index) => {
      if (!rowErrors || typeof rowErrors !== 'object') return;
      for (const [column, value] of Object.entries(rowErrors as Record<string, unknown>)) {
        for (const info of messages(value)) found.push({ row: index + 1, column, info });
      }
    });
  }
  return found;
}

/** Splits one CSV line at commas outside double quotes; a doubled quote inside quotes is one quote. */
function splitCsvLine(line: string): string[] {
  const values: string[] = [];
  let current = '';
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const char = line[i];
    if (quoted) {
      if (char === '"' && line[i + 1] === '"') {
        current += '"';
        i++;
      } else if (char === '"') quoted = false;
      else current += char;
    } else if (char === '"') quoted = true;
    else if (char === ',') {
      values.push(current.trim());
      current = '';
    } else current += char;
  }
  values.push(current.trim());
  return values;
}

function csvLines(text: string): string[] {
  return text.replace(/^\uFEFF/, '').trim().split(/\r?\n/).filter((line) => line.trim() !== '');
}

export function readCsvHeader(text: string): string[] {
  const [first] = csvLines(text);
  return first === undefined ? [] : splitCsvLine(first);
}

/** One object per data line keyed by the header; rows with only blank values are dropped. */
export function readCsvRows(text: string): Record<string, string>[] {
  const lines = csvLines(text);
  if (lines.length < 2) return [];
  const header = splitCsvLine(lines[0]);
  return lines
    .slice(1)
    .map((line) => {
      const values = splitCsvLine(line);
      return Object.fromEntries(header.map((name, i) => [name, values[i] ?? '']));
    })
    .filter((row) => Object.values(row).some((value) => value !== ''));
}

/** The column names found in the rows, in first-seen order. */
export function columnsOf(rows: Record<string, unknown>[]): string[] {
  const seen = new Set<string>();
  for (const row of rows) for (const key of Object.keys(row)) seen.add(key);
  return [...seen];
}

