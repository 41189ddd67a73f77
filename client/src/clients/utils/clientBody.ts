import type { CountryCode } from 'libphonenumber-js';
import { normalisePhone } from './phone';

/** What the client form holds besides the record's own keys. */
export interface ClientFormValues {
  [key: string]: unknown;
  phone?: string;
  ticks?: number[];
  individual?: unknown;
  legal?: unknown;
  avatar?: unknown;
  files?: unknown;
  notes?: unknown;
}

const isObject = (value: unknown): value is Record<string, unknown> => !!value && typeof value === 'object' && !Array.isArray(value);

function withoutUndefined(value: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(value).filter(([, entry]) => entry !== undefined));
}

/** Keys the service lets the form write; the figures it keeps itself are never sent back. */
const WRITABLE = ['name', 'type', 'phone', 'email', 'attraction', 'discount', 'ticks', 'extra', 'signed', 'sign_date', 'sign_expires'];

/**
 * The JSON body of a client save: rating notes, photo and files go by their own requests (so
 * they are left out); the phone in international form; the passport blocks always objects.
 */
export function buildClientBody(values: ClientFormValues, country: CountryCode = 'KZ'): Record<string, unknown> {
  const rest = values;
  const body = withoutUndefined(Object.fromEntries(WRITABLE.map((key) => [key, rest[key]])));
  if ('phone' in body) body.phone = normalisePhone(body.phone, country);
  body.individual = isObject(rest.individual) ? withoutUndefined(rest.individual) : {};
  body.legal = isObject(rest.legal) ? withoutUndefined(rest.legal) : {};
  return body;
}

/** A passport answer that is text (not an object) means there is none. */
export function passportRecord<T extends object>(answer: unknown): Partial<T> {
  return isObject(answer) ? (answer as Partial<T>) : {};
}
