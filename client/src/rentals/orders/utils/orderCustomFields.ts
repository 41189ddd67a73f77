import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { formatDate } from '../../../services/core/formats';

export const EXTRA_FILTER_PREFIX = 'extra__';

/** Custom order fields the tenant marked as list filters. */
export const filterFields = (fields: CustomFieldDefinition[]) => fields.filter((field) => field.filter === true);

/** The `extra__<name>` filters of an address query, as the list request carries them. */
export function extraFilters(params: URLSearchParams, fields: CustomFieldDefinition[]): Record<string, string> {
  const known = new Set(filterFields(fields).map((field) => `${EXTRA_FILTER_PREFIX}${field.name}`));
  const filters: Record<string, string> = {};
  params.forEach((value, key) => {
    if (known.has(key) && value !== '') filters[key] = value;
  });
  return filters;
}

/** A custom value as lists and exports show it; booleans in words, moments in local time. */
export function customValueText(field: CustomFieldDefinition, value: unknown, t: (key: string) => string): string {
  if (field.type === 'boolean') return value === undefined || value === null || value === '' ? '' : t(value === true || value === 'true' ? 'common.boolean.true' : 'common.boolean.false');
  if (value === undefined || value === null) return '';
  if (field.type === 'date') return formatDate(value as string, 'DD-MM-YYYY') || String(value);
  if (field.type === 'datetime') return formatDate(value as string) || String(value);
  if (typeof value === 'object') {
    const named = value as { name?: unknown; id?: unknown };
    return typeof named.name === 'string' ? named.name : JSON.stringify(value);
  }
  return String(value);
}

const blank = (value: unknown) =>
  value === undefined || value === null || (typeof value === 'string' && !value.trim()) || (Array.isArray(value) && value.length === 0);

/** Required custom fields the form leaves empty, in the tenant's order. */
export function missingCustomFields(fields: CustomFieldDefinition[], extra: Record<string, unknown> | null | undefined): CustomFieldDefinition[] {
  return fields.filter((field) => field.required === true && blank(extra?.[field.name]));
}
