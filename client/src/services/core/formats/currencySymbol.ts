const SYMBOLS: Record<string, string> = {
  KZT: '₸',
  USD: '$',
  RUB: '₽',
  EUR: '€',
  UZS: "so'm",
  KGS: 'сом',
  AED: 'د.إ',
  SAR: 'ر.س',
};

/** The symbol shown with amounts; an unknown code stands for itself, no code means tenge. */
export function currencySymbol(code: string | null | undefined): string {
  if (!code) return '₸';
  return SYMBOLS[code] ?? code;
}
