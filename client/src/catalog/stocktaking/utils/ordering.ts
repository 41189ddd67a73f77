import type { SortOrder, SorterResult } from 'antd/es/table/interface';

/** The column's sort arrow for the `ordering` in the address. */
export function sortOrderOf(ordering: string | undefined, field: string): SortOrder {
  if (ordering === field) return 'ascend';
  return ordering === `-${field}` ? 'descend' : null;
}

/** The `ordering` for a table's sorter change (none when the sort was cleared). */
export function orderingOf<T>(sorter: SorterResult<T> | SorterResult<T>[], field: string): string | null {
  const order = Array.isArray(sorter) ? undefined : sorter.order;
  if (order === 'ascend') return field;
  return order === 'descend' ? `-${field}` : null;
}
