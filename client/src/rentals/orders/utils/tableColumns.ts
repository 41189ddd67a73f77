import type { TableField } from '../../../services/core/settings/types/settingsTypes';

/**
 * The columns a table shows: with a saved configuration, its active columns in its order and
 * then new columns it does not know yet (optional ones stay hidden until switched on); without
 * one, every column except the optional ones.
 */
export function shownColumnKeys(keys: string[], config: TableField[] | undefined, optional: string[] = []): string[] {
  const known = new Set(keys);
  if (!config?.length) return keys.filter((key) => !optional.includes(key));
  const configured = new Set(config.map((field) => field.key));
  return [
    ...config.filter((field) => field.active && known.has(field.key)).map((field) => field.key),
    ...keys.filter((key) => !configured.has(key) && !optional.includes(key)),
  ];
}

/** The configuration saved after the user switches a column on or off. */
export function toggledColumns(keys: string[], shown: string[], key: string, on: boolean): TableField[] {
  const next = new Set(shown);
  if (on) next.add(key);
  else next.delete(key);
  return keys.map((name) => ({ key: name, active: next.has(name) }));
}
