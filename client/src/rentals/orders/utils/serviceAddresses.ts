import { OrderStatus } from '../types/Order';

/** Which addresses a service line asks for, by the code of its service's type. */
export function serviceAddressInputs(typeCode: string | null | undefined): { delivery: boolean; back: boolean } {
  return { delivery: typeCode === 'delivery' || typeCode === 'two_way', back: typeCode === 'return' || typeCode === 'two_way' };
}

const PERIOD_EDITABLE = [OrderStatus.REQUEST, OrderStatus.RESERVED, OrderStatus.INRENT, OrderStatus.EXCEED];

/** A service line's own period can be edited until the order is over. */
export const servicePeriodEditable = (status: OrderStatus) => PERIOD_EDITABLE.includes(status);

/** A service line's period after one side was edited: the other side never crosses it. */
export function servicePeriodEdit(line: { start_at: string | null; end_at: string | null }, edge: 'start_at' | 'end_at', moment: string) {
  const at = Date.parse(moment);
  const other = Date.parse((edge === 'start_at' ? line.end_at : line.start_at) ?? '');
  const crossed = !Number.isNaN(other) && (edge === 'start_at' ? other < at : other > at);
  return edge === 'start_at' ? { start_at: moment, end_at: crossed ? moment : line.end_at } : { end_at: moment, start_at: crossed ? moment : line.start_at };
}
