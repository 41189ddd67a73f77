import { beforeAll, describe, expect, it } from 'vitest';
import { applyLanguage, i18next, initI18n, rememberedLanguage } from '../i18n';

beforeAll(async () => {
  // English was chosen before the program was closed.
  localStorage.setItem('language', 'en');
  await initI18n();
});

describe('language after a restart', () => {
  it('starts in the language last used on this machine and remembers each change', async () => {
    expect(i18next.language).toBe('en');
    await applyLanguage('ru');
    expect([rememberedLanguage(), localStorage.getItem('language')]).toEqual(['ru', 'ru']);
    localStorage.setItem('language', 'xx');
    expect(rememberedLanguage()).toBeUndefined();
  });
});
