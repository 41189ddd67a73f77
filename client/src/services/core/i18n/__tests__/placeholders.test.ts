import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import en from '../../../../../public/locales/en/translation.json';
import { i18next, initI18n } from '../i18n';
import { applyLabels, resetLabels, wordForm } from '../wordForms/wordForms';
import { DRIVER_WORD_FORMS } from '../wordForms/builtInWordForms';

beforeAll(async () => {
  await initI18n();
  i18next.addResourceBundle('en', 'translation', en, true, true);
  i18next.addResourceBundle('ru', 'translation', { test: { members_one: '{{count}} участник', members_few: '{{count}} участника', members_many: '{{count}} участников', members_other: '{{count}} участников' } }, true, true);
  i18next.addResourceBundle('en', 'translation', { test: { members_one: '{{count}} member', members_other: '{{count}} members' } }, true, true);
});

afterEach(() => resetLabels());

const inLanguage = (lng: string, text: string, values: Record<string, unknown> = {}) =>
  i18next.services.interpolator.interpolate(text, values, lng, {});

describe('plural rules', () => {
  it.each([
    ['ru', 1, '1 участник'],
    ['ru', 3, '3 участника'],
    ['ru', 5, '5 участников'],
    ['ru', 21, '21 участник'],
    ['ru', 1.5, '1.5 участников'],
    ['en', 1, '1 member'],
    ['en', 2, '2 members'],
  ])('%s, count %d → %s', (lng, count, expected) => {
    expect(i18next.t('test.members', { count, lng })).toBe(expected);
  });
});

describe('entity word forms in texts', () => {
  it.each([
    ['ru', '{{inventory, genitive}}', 'инвентаря'],
    ['ru', '{{client, accusative, plural}}', 'клиентов'],
    ['ru', '{{inventory, capital}}', 'Инвентарь'],
    ['ru', '{{inventory_set, capital, plural}}', 'Комплектов'],
    ['ru', '{{service, capital, dative, plural}}', 'Услугам'],
    ['ru', 'выдать {{inventory, accusative}} {{client, dative}}', 'выдать инвентарь клиенту'],
    ['en', '{{inventory, genitive, plural}}', 'of the inventories'],
    ['ru', '{{amount, genitive}}', '5'],
  ])('%s %s → %s', (lng, text, expected) => {
    expect(inLanguage(lng, text, { amount: 5 })).toBe(expected);
  });

  it("a tenant's label replaces the whole entry; other languages and unknown keys are ignored", () => {
    applyLabels([
      { key: 'client', language: 'ru', ...DRIVER_WORD_FORMS },
      { key: 'client', language: 'kk', nominative_singular: 'клиент' },
      { key: 'spaceship', language: 'ru', nominative_singular: 'корабль' },
    ]);
    expect(inLanguage('ru', '{{client, dative}}')).toBe('водителю');
    expect(wordForm('spaceship', 'nominative_singular')).toBeUndefined();
    expect(wordForm('client', 'nominative_singular', 'kk')).toBe('водитель');
    expect(wordForm('client', 'dative_singular', 'en')).toBe('to client');
  });

  it('a key missing in English shows the Russian text', async () => {
    i18next.addResourceBundle('ru', 'translation', { test: { only_russian: 'Только по-русски' } }, true, true);
    expect(i18next.t('test.only_russian', { lng: 'en' })).toBe('Только по-русски');
  });
});
