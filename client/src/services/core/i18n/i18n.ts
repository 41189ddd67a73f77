import i18next, { type BackendModule, type ReadCallback } from 'i18next';
import { initReactI18next } from 'react-i18next';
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

export function normalizeLanguage(language: unknown): Language | undefined {
  return typeof language === 'string' && (LANGUAGES as readonly string[]).includes(language)
    ? (language as Language)
    : undefined;
}

export async function initI18n(): Promise<typeof i18next> {
  if (i18next.isInitialized) return i18next;
  await i18next
    .use(fileBackend)
    .use(initReactI18next)
    .init({
      lng: 'ru',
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
