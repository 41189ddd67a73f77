import type { TableField } from '../types/settingsTypes';

export interface ColumnDefinition {
  key: string;
  /** Shown only when the stored configuration turns it on. */
  optional?: boolean;
  hidden?: boolean;
  sortKey?: string;
}

/** The columns a configurable table shows, in order: the stored ones first, then the others. */
export function resolveTableColumns<C extends ColumnDefinition>(columns: C[], stored: TableField[] | undefined): C[] {
  if (!stored?.length) return columns.filter((column) => !column.optional);
  const byKey = new Map(columns.map((column) => [column.key, column]));
  const storedKeys = new Set(stored.map((field) => field.key));
  const first = stored.filter((field) => field.active && byKey.has(field.key)).map((field) => byKey.get(field.key)!);
  const rest = columns.filter((column) => !storedKeys.has(column.key) && !column.optional && !column.hidden);
  return [...first, ...rest];
}

/** A click on a sortable column: ascending, then descending, then unsorted. */
export function nextOrdering(current: string | undefined, sortKey: string): string | undefined {
  if (current === sortKey) return `-${sortKey}`;
  if (current === `-${sortKey}`) return undefined;
  return sortKey;
}
