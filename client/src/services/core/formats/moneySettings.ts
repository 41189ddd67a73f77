import { currencySymbol } from './currencySymbol';

export interface MoneySettings {
  symbol: string;
  /** The symbol stands before the number. */
  prefix: boolean;
}

let current: MoneySettings = { symbol: '₸', prefix: false };

/** The tenant's currency as the money formats show it (set whenever settings arrive). */
export const moneySettings = {
  get(): MoneySettings {
    return current;
  },
  apply(settings: { currency?: unknown; currency_prefix?: unknown } | null | undefined): void {
    current = {
      symbol: currencySymbol(typeof settings?.currency === 'string' ? settings.currency : null),
      prefix: settings?.currency_prefix === true,
    };
  },
};
