import dayjs from 'dayjs';
import 'dayjs/locale/en';
import 'dayjs/locale/kk';
import 'dayjs/locale/ru';
import i18next, { type BackendModule, type FormatterModule, type ReadCallback } from 'i18next';
import { initReactI18next } from 'react-i18next';
import { parseEntityFormat } from './wordForms/entityFormat';
import { isEntityKey, wordForm } from './wordForms/wordForms';
import ru from '../../../../public/locales/ru/translation.json';

export const LANGUAGES = ['ru', 'en', 'kk'] as const;
export type Language = (typeof LANGUAGES)[number];

function localeUrl(language: string): string {
  const file = `locales/${language}/translation.json`;
  return window.location.protocol === 'file:' ? `./${file}` : `${window.location.origin}/${file}`;
}

/** Russian is compiled in; the others are fetched beside the page (browser cache allowed). */
const fileBackend: BackendModule = {
  type: 'backend',
  init() {},
  read(language: string, _namespace: string, callback: ReadCallback) {
    if (language === 'ru') {
      callback(null, ru);
      return;
    }
    fetch(localeUrl(language), { cache: 'force-cache' })
      .then((response) => (response.ok ? response.json() : Promise.reject(new Error(`HTTP ${response.status}`))))
      .then((data) => callback(null, data))
      .catch((error) => callback(error, false));
  },
};

/**
 * "{{inventory, genitive, plural}}": a kind's name in the tenant's words, in the language of the
 * text; any other placeholder with a format gets its value unchanged.
 */
const entityFormatter: FormatterModule = {
  type: 'formatter',
  init() {},
  add() {},
  addCached() {},
  format(value, format, lng, options) {
    const name = (options as { interpolationkey?: string } | undefined)?.interpolationkey;
    if (!format || !name || !isEntityKey(name)) return value;
    const parsed = parseEntityFormat(format);
    if (!parsed) return value;
    return wordForm(name, parsed.form, lng ?? 'ru', parsed.capital) ?? value;
  },
};

export function normalizeLanguage(language: unknown): Language | undefined {
  return typeof language === 'string' && (LANGUAGES as readonly string[]).includes(language)
    ? (language as Language)
    : undefined;
}

const LANGUAGE_KEY = 'language';

/** The language last in use on this machine: the program starts in it after a restart. */
export function rememberedLanguage(): Language | undefined {
  try {
    return normalizeLanguage(localStorage.getItem(LANGUAGE_KEY));
  } catch {
    return undefined;
  }
}

/** The date library's month and weekday names in the interface language. */
export function dateLocale(language: string | undefined): Language {
  return normalizeLanguage(language) ?? 'ru';
}

export async function initI18n(): Promise<typeof i18next> {
  if (i18next.isInitialized) return i18next;
  // Every switch, whoever makes it, carries the date library along.
  i18next.on('languageChanged', (language) => dayjs.locale(dateLocale(language)));
  await i18next
    .use(fileBackend)
    .use(entityFormatter)
    .use(initReactI18next)
    .init({
      lng: rememberedLanguage() ?? 'ru',
      fallbackLng: 'ru',
      supportedLngs: [...LANGUAGES],
      ns: ['translation'],
      defaultNS: 'translation',
      partialBundledLanguages: true,
      resources: { ru: { translation: ru } },
      interpolation: { escapeValue: false },
      react: { useSuspense: false },
    });
  return i18next;
}

export function currentLanguage(): string {
  return normalizeLanguage(i18next.resolvedLanguage ?? i18next.language) ?? 'ru';
}

export function translate(key: string, values?: Record<string, unknown>): string {
  return i18next.t(key, values as never) as unknown as string;
}

export { i18next };

/** Switches the interface and the date library's month and weekday names together. */
export async function applyLanguage(language: Language): Promise<void> {
  dayjs.locale(dateLocale(language));
  try {
    localStorage.setItem(LANGUAGE_KEY, language);
  } catch {
    // Storage refused: the language still applies to this session.
  }
  if (i18next.language !== language) await i18next.changeLanguage(language);
}
