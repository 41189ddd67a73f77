import { describe, expect, it } from 'vitest';
import { ItemKind, OrderActionType, OrderStatus, type Order, type OrderItem } from '../../orders/types/Order';
import { actionButtons, candidates, collectedIds, isSelectable, needsInspection, needsSelection, type ActionButtons } from '../utils/actionRules';

const S = OrderStatus;
const line = (id: number | null, extra: Partial<OrderItem> = {}): OrderItem => ({
  id, inventory: { id: 100 + (id ?? 0), unique_id: `U${id}` }, inventory_group: 1, type: ItemKind.RENT,
  tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null, ...extra,
});
const open = line(1);
const out = line(2, { fact_start_at: '2026-12-01T10:00:00Z' });
const back = line(3, { fact_start_at: '2026-12-01T10:00:00Z', fact_end_at: '2026-12-02T10:00:00Z' });
const replaced = line(4, { exchange: 2 });
const goods = line(5, { type: ItemKind.SELL, fact_start_at: '2026-12-01T10:00:00Z' });
const order = (status: OrderStatus, extra: Partial<Order> = {}): Order => ({ id: 7, status, client: null, rent_start: null, rent_end: null, ...extra });
const collectedOrder = (status: OrderStatus, ids: number[]) => order(status, { actions: [{ id: 1, type: OrderActionType.COLLECT, created_at: '', inventories: ids }] });

type Key = keyof ActionButtons;
const shown = (buttons: ActionButtons) => (Object.keys(buttons) as Key[]).filter((key) => buttons[key]).sort().join(' ');

describe('the action bar', () => {
  it.each<[string, Order, OrderItem[], Record<string, unknown>, number, string]>([
    ['a request with reservation', order(S.REQUEST), [open], { reservation: true }, 0, 'archive cancel reserve'],
    ['a request without reservation', order(S.REQUEST), [open], {}, 0, 'archive cancel issue'],
    ['a request with collection, nothing collected', order(S.REQUEST), [open], { collection: true }, 0, 'archive cancel collect'],
    ['a request with collection, a line collected', collectedOrder(S.REQUEST, [1]), [open], { collection: true }, 0, 'archive cancel issue'],
    ['a request with collection, one of two collected', collectedOrder(S.REQUEST, [1]), [open, line(6)], { collection: true }, 0, 'archive cancel collect issue'],
    ['a reserved order with reservation', order(S.RESERVED), [open], { reservation: true }, 0, 'archive cancel issue'],
    ['a reserved order without open lines but services', order(S.RESERVED), [out], { reservation: true }, 1, 'archive cancel issue'],
    ['a reserved order without open lines or services', order(S.RESERVED), [back], { reservation: true }, 0, 'archive cancel'],
    ['a running order with lines out and open', order(S.INRENT), [open, out], { reservation: true }, 0, 'archive cancel issue receive'],
    ['a running order, everything out', order(S.INRENT), [out], {}, 0, 'archive cancel receive'],
    ['a running order, only services', order(S.INRENT), [], {}, 2, 'archive cancel receive'],
    ['a running order, nothing out, no services', order(S.INRENT), [back], {}, 0, 'archive cancel'],
    ['an overdue order with pauses on', order(S.EXCEED), [out], { order_pause: true }, 0, 'archive cancel pause receive'],
    ['a debtor with a line out', order(S.DEBTOR), [out], {}, 0, 'archive receive'],
    ['a debtor with only services', order(S.DEBTOR), [back], {}, 3, 'archive'],
    ['a completed order', order(S.COMPLETED), [back], { reservation: true, order_pause: true }, 0, 'archive'],
    ['a cancelled order', order(S.CANCELED), [open], {}, 0, 'archive'],
    ['an archived request', order(S.REQUEST, { deleted: true }), [open], {}, 0, 'cancel issue restore'],
    ['replaced and returned lines are not open', order(S.REQUEST), [replaced, back], {}, 0, 'archive cancel'],
    ['shop goods handed out are not out', order(S.INRENT), [goods], {}, 0, 'archive cancel'],
    ['pauses only while running', order(S.RESERVED), [open], { order_pause: true, reservation: true }, 0, 'archive cancel issue'],
  ])('%s', (_name, value, lines, settings, services, expected) => {
    expect(shown(actionButtons(value, lines, settings, services))).toBe(expected.split(' ').sort().join(' '));
  });
});

describe('selectable lines', () => {
  const lines = [open, out, back, replaced, goods, line(null), line(8)];
  const collected = collectedIds(collectedOrder(S.RESERVED, [8]));
  it.each<[string, 'collect' | 'issue' | 'receive', Record<string, unknown>, number[]]>([
    ['collect: saved lines not yet collected', 'collect', {}, [1, 2, 3, 5]],
    ['issue: lines without actual dates', 'issue', {}, [1, 8]],
    ['issue with collection: collected ones only', 'issue', { collection: true }, [8]],
    ['return: rented lines that are out', 'receive', {}, [2]],
  ])('%s', (_name, action, settings, ids) => {
    expect(lines.filter((entry) => isSelectable(action, entry, collected, settings)).map((entry) => entry.id)).toEqual(ids);
  });

  it.each<[string, 'issue' | 'receive', OrderItem[], Record<string, unknown>, boolean]>([
    ['issue asks which lines', 'issue', [open], {}, true],
    ['single issue hands out everything', 'issue', [open, line(9)], { single_issue: true }, false],
    ['issue with no open lines asks nothing', 'issue', [out], {}, false],
    ['return asks which lines', 'receive', [out], {}, true],
    ['single return takes everything back', 'receive', [out], { single_recievement: true }, false],
    ['return of shop goods only asks nothing', 'receive', [goods], {}, false],
  ])('%s', (_name, action, lines2, settings, asks) => expect(needsSelection(action, lines2, settings)).toBe(asks));

  it('return of shop goods only concerns no lines', () => expect(candidates('receive', [goods, back])).toEqual([]));

  it.each<[string, 'issue' | 'receive', OrderStatus, OrderItem[], Record<string, unknown>, boolean]>([
    ['issue of a reserved rent line', 'issue', S.RESERVED, [open], { feature_inventorization_before: true }, true],
    ['issue of a request', 'issue', S.REQUEST, [open], { feature_inventorization_before: true }, false],
    ['issue of goods only', 'issue', S.RESERVED, [goods], { feature_inventorization_before: true }, false],
    ['issue with inspection off', 'issue', S.RESERVED, [open], { feature_inventorization_after: true }, false],
    ['return of a rent line', 'receive', S.EXCEED, [out], { feature_inventorization_after: true }, true],
    ['return with inspection off', 'receive', S.INRENT, [out], {}, false],
  ])('inspection: %s', (_name, action, status, chosen, settings, expected) => expect(needsInspection(action, status, chosen, settings)).toBe(expected));
});
