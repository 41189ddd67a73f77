import type { Locale } from 'antd/es/locale';
import enUS from 'antd/locale/en_US';
import kkKZ from 'antd/locale/kk_KZ';
import ruRU from 'antd/locale/ru_RU';
import { normalizeLanguage } from './i18n';

// The locale files are CommonJS; some loaders hand over the module object instead of its default.
const unwrap = (module: Locale | { default: Locale }): Locale => ('default' in module ? module.default : module);

const LOCALES: Record<string, Locale> = { ru: unwrap(ruRU), en: unwrap(enUS), kk: unwrap(kkKZ) };

/** The interface components' own texts (pickers, empty tables, pagers) in the interface language. */
export function antdLocale(language: string | undefined): Locale {
  return LOCALES[normalizeLanguage(language) ?? 'ru'];
}
