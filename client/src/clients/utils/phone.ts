import { getCountryCallingCode, parsePhoneNumberFromString, type CountryCode } from 'libphonenumber-js';

export type PhoneProblem = 'required' | 'invalid';

/**
 * The international form "+<digits>" of what a user or a spreadsheet gave: spaces, dashes and
 * brackets go; a local number gets the country's calling code; a trunk prefix "8" before a
 * ten-digit number of the "+7" countries becomes "+7".
 */
export function normalisePhone(value: unknown, country: CountryCode = 'KZ'): string {
  const text = String(value ?? '').trim();
  const digits = text.replace(/\D/g, '');
  if (!digits) return '';
  if (text.startsWith('+')) return `+${digits}`;
  if (text.startsWith('00')) return `+${digits.slice(2)}`;
  const code = getCountryCallingCode(country);
  if (code === '7' && digits.length === 11 && (digits[0] === '8' || digits[0] === '7')) return `+7${digits.slice(1)}`;
  if (digits.startsWith(code) && digits.length > 10) return `+${digits}`;
  return `+${code}${digits.replace(/^0+/, '')}`;
}

/** Why a phone cannot be saved, or null: it must be a number that exists in its country's plan. */
export function phoneProblem(value: unknown, required = true): PhoneProblem | null {
  const text = String(value ?? '').trim();
  if (!text) return required ? 'required' : null;
  const parsed = parsePhoneNumberFromString(text.startsWith('+') ? text : `+${text}`);
  return parsed?.isValid() ? null : 'invalid';
}

/** The country a stored number belongs to (for the input's selector), else the fallback. */
export function phoneCountry(value: unknown, fallback: CountryCode): CountryCode {
  const parsed = parsePhoneNumberFromString(String(value ?? ''));
  return parsed?.country ?? fallback;
}
