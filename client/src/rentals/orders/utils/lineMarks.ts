import { OrderStatus, type OrderItem } from '../types/Order';

export type LineMark = 'orders.action.not_issued' | 'orders.action.in_rent';

/**
 * The issue mark of a unit line: not issued while the order is booked or out (out only when the
 * tenant has no reservation step) and the line has neither actual date; in rent once issued
 * and not yet returned.
 */
export function lineIssueMark(line: Pick<OrderItem, 'fact_start_at' | 'fact_end_at'>, status: OrderStatus, reservation: boolean): LineMark | null {
  if (line.fact_start_at && !line.fact_end_at) return 'orders.action.in_rent';
  const waiting = reservation ? [OrderStatus.RESERVED, OrderStatus.INRENT, OrderStatus.EXCEED] : [OrderStatus.INRENT, OrderStatus.EXCEED];
  return !line.fact_start_at && !line.fact_end_at && waiting.includes(status) ? 'orders.action.not_issued' : null;
}
