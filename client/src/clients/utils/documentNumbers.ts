export const IIN_LENGTH = 12;
export const BIK_MAX_LENGTH = 8;

/** The identification-number mask length of the tenant (`client_passport_iin_length`, default 12). */
export function iinMaskLength(settings: Record<string, unknown> | null | undefined): number {
  const length = Number(settings?.client_passport_iin_length);
  return Number.isInteger(length) && length > 0 && length <= 32 ? length : IIN_LENGTH;
}

/** What a digits-only mask keeps of a typed or pasted value. */
export function maskDigits(value: unknown, length: number): string {
  return String(value ?? '').replace(/\D/g, '').slice(0, length);
}

/** Debt and blacklist checks need a full 12-digit number, whatever the mask allows. */
export function isFullIdentificationNumber(value: unknown): boolean {
  return /^\d{12}$/.test(String(value ?? ''));
}

/** A run of non-space characters, "@", non-space, a dot and non-space. */
export function isEmail(value: string): boolean {
  return /^\S+@\S+\.\S+$/.test(value);
}
