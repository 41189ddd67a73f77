import { parsePhoneNumberFromString } from 'libphonenumber-js';
import type { Order, OrderClientSummary } from '../types/Order';

/** The client the order list embeds (the order read carries only its id). */
export function listClient(order: Pick<Order, 'client'>): OrderClientSummary | null {
  const client = order.client;
  return client && typeof client === 'object' && Number.isInteger(client.id) ? client : null;
}

/** A stored phone in international form; what does not parse is shown as stored. */
export function shownPhone(phone: unknown): string {
  if (typeof phone !== 'string' || !phone.trim()) return '';
  const parsed = parsePhoneNumberFromString(phone.trim(), 'KZ');
  return parsed?.isValid() ? parsed.formatInternational() : phone.trim();
}
