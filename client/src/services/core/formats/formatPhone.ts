import { parsePhoneNumberFromString } from 'libphonenumber-js';

/** A stored phone in international form ("+7 701 123 4567"); what does not parse is shown as stored. */
export function formatPhone(phone: unknown): string {
  if (typeof phone !== 'string' || !phone.trim()) return '';
  const parsed = parsePhoneNumberFromString(phone.trim(), 'KZ');
  return parsed?.isValid() ? parsed.formatInternational() : phone.trim();
}
