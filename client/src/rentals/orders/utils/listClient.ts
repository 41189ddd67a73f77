import { formatPhone } from '../../../services/core/formats/formatPhone';
import type { Order, OrderClientSummary } from '../types/Order';

/** The client the order list embeds (the order read carries only its id). */
export function listClient(order: Pick<Order, 'client'>): OrderClientSummary | null {
  const client = order.client;
  return client && typeof client === 'object' && Number.isInteger(client.id) ? client : null;
}

/** A stored phone in international form; what does not parse is shown as stored. */
export const shownPhone = formatPhone;
