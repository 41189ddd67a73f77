import {
  DiscountRowType,
  type DiscountRowDraft,
  type DiscountRowRights,
  type DiscountRowTab,
  type OrderDiscountRow,
} from '../types/DiscountRowDraft';

let lastKey = 0;
const draftKey = () => `row-${++lastKey}`;

const idOrNull = (value: unknown): number | null => {
  const number = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof number === 'number' && Number.isInteger(number) && number > 0 ? number : null;
};

const dayOrNull = (value: unknown): string | null =>
  typeof value === 'string' && /^\d{4}-\d{2}-\d{2}/.test(value) ? value.slice(0, 10) : null;

/** The row types a user may add or switch a row to, rules first. */
export function allowedRowTypes(rights: DiscountRowRights): DiscountRowType[] {
  return [...(rights.rules ? [DiscountRowType.DISCOUNT] : []), ...(rights.manual ? [DiscountRowType.MANUAL] : [])];
}

/** A user changes or removes a row only with the right its type needs. */
export function mayEditRow(row: Pick<DiscountRowDraft, 'type'>, rights: DiscountRowRights): boolean {
  return row.type === DiscountRowType.MANUAL ? rights.manual : rights.rules;
}

/** Which tab a row is listed on: rows limited to an item on the items tab, every other row on the order's. */
export function rowTab(row: Pick<DiscountRowDraft, 'request_inventory' | 'destination'>): DiscountRowTab {
  return row.request_inventory != null || row.destination === 1 || row.destination === 'inventory' ? 'inventory' : 'request';
}

/** The form copy of a saved row. */
export function draftOfRow(row: OrderDiscountRow): DiscountRowDraft {
  return {
    key: `saved-${row.id}`,
    id: row.id,
    type: Number(row.type) === DiscountRowType.MANUAL ? DiscountRowType.MANUAL : DiscountRowType.DISCOUNT,
    discount: idOrNull(row.discount),
    discount_amount: row.discount_amount ?? 0,
    scheduled: row.scheduled === true,
    scheduled_amount: row.scheduled_amount ?? 0,
    start_at: dayOrNull(row.start_at),
    end_at: dayOrNull(row.end_at),
    request_inventory: idOrNull(row.request_inventory),
    request_service: idOrNull(row.request_service),
    destination: row.destination ?? 0,
    created_by: idOrNull(row.created_by),
  };
}

/**
 * A new row on a tab, of the first type the user may use (null when they may add none). An
 * items-tab row is limited to the given item.
 */
export function newDraftRow(tab: DiscountRowTab, rights: DiscountRowRights, itemId: number | null = null): DiscountRowDraft | null {
  const [type] = allowedRowTypes(rights);
  if (type === undefined) return null;
  return {
    key: draftKey(),
    id: null,
    type,
    discount: null,
    discount_amount: 0,
    scheduled: false,
    scheduled_amount: 0,
    start_at: null,
    end_at: null,
    request_inventory: tab === 'inventory' ? itemId : null,
    request_service: null,
    destination: tab,
    created_by: null,
  };
}

/**
 * A row switched to another type. Leaving a rule for a typed amount starts from zero; taking a
 * rule drops the typed amounts too, since a fixed-amount rule would otherwise count the old
 * typed amount until the service stores the rule's own.
 */
export function switchRowType(row: DiscountRowDraft, type: DiscountRowType): DiscountRowDraft {
  if (row.type === type) return row;
  return type === DiscountRowType.MANUAL
    ? { ...row, type, discount: null, discount_amount: 0, scheduled_amount: 0 }
    : { ...row, type, discount_amount: 0, scheduled: false, scheduled_amount: 0 };
}

/** "Every day" moves the typed amount between the whole-period and the per-day amount. */
export function switchEveryDay(row: DiscountRowDraft, everyDay: boolean): DiscountRowDraft {
  if (everyDay === row.scheduled) return row;
  return everyDay
    ? { ...row, scheduled: true, scheduled_amount: row.discount_amount ?? 0, discount_amount: 0 }
    : { ...row, scheduled: false, discount_amount: row.scheduled_amount ?? 0, scheduled_amount: 0 };
}

const positive = (value: unknown) => {
  const number = typeof value === 'string' ? Number(value.replace(',', '.')) : Number(value ?? NaN);
  return Number.isFinite(number) && number > 0;
};

export type DiscountRowProblem = 'rule' | 'amount' | 'item' | 'dates';

/** What a row still lacks before it can be saved (empty when it is complete). */
export function rowProblems(row: DiscountRowDraft): DiscountRowProblem[] {
  const problems: DiscountRowProblem[] = [];
  if (row.type === DiscountRowType.DISCOUNT && row.discount == null) problems.push('rule');
  if (row.type === DiscountRowType.MANUAL && !positive(row.scheduled ? row.scheduled_amount : row.discount_amount)) problems.push('amount');
  if (rowTab(row) === 'inventory' && row.request_inventory == null) problems.push('item');
  if (row.start_at && row.end_at && row.end_at < row.start_at) problems.push('dates');
  return problems;
}
