import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import en from '../../../public/locales/en/translation.json';
import kk from '../../../public/locales/kk/translation.json';
import { i18next, initI18n } from '../../services/core/i18n/i18n';
import { statisticsTiles } from '../utils/statisticsTiles';

beforeAll(async () => {
  await initI18n();
  i18next.addResourceBundle('en', 'translation', en, true, true);
  i18next.addResourceBundle('kk', 'translation', kk, true, true);
});
afterAll(() => i18next.changeLanguage('ru'));

const labels = (taxi: boolean, lng: string) => statisticsTiles(null, taxi).map((tile) => i18next.t(tile.label, { lng }));

// The tiles read in the interface language; Russian keeps its fixed wording.
describe('statistics tile labels', () => {
  it.each([
    [false, 'ru', ['Кол-во', 'Свободно', 'Забронировано', 'В аренде', 'Неисправно', 'На ремонте', 'На складе']],
    [true, 'ru', ['Кол-во', 'В гараже', 'Забронировано', 'На линии', 'Сломано', 'На ремонте', 'На складе']],
    [false, 'en', ['Total', 'Free', 'Booked', 'In rent', 'Faulty', 'In repair', 'In stock']],
    [true, 'en', ['Total', 'In the garage', 'Booked', 'On the line', 'Broken', 'In repair', 'In stock']],
    [false, 'kk', ['Саны', 'Бос', 'Брондалған', 'Жалдауда', 'Ақаулы', 'Жөндеуде', 'Қоймада']],
  ])('taxi %s, %s', (taxi, lng, expected) => {
    expect(labels(taxi, lng)).toEqual(expected);
  });
});
