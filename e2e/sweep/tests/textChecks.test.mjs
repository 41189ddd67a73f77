// The sweep's text checks catch what a user must never see, and pass genuine texts.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { findTextFaults, loadTranslationKeys, wordsOf } from '../lib/textChecks.mjs';

const translation = loadTranslationKeys();
const demo = wordsOf(['Nanlite PavoTube II 15C', 'owner.ab12cd34@demo.tovu.cloud', 'Алия Демо', 'Пункт выдачи на Абая', 'ИП «Жумагулов»']);
const faults = (text, language = 'ru') => findTextFaults([text], { language, translation, allowed: demo }).map((f) => `${f.kind}: ${f.found}`);

describe('screen text checks', () => {
  const cases = [
    // [text, language, expected faults]
    ['Выдан 12.03.2026 в 10:00, сумма 15 000 ₸', 'ru', []],
    ['Начало: Invalid Date', 'ru', ['broken value: Invalid Date in "Начало: Invalid Date"']],
    ['Итого NaN ₸', 'ru', ['broken value: NaN in "Итого NaN ₸"']],
    ['Клиент: undefined', 'ru', ['broken value: undefined in "Клиент: undefined"']],
    ['[object Object]', 'ru', ['broken value: [object Object] in "[object Object]"']],
    ['orders.new_order', 'ru', ['raw translation key: orders.new_order']],
    ['Title common.label.home', 'en', ['raw translation key: common.label.home']],
    ['Статус: inventory_group', 'ru', ['raw translation key: inventory_group']],
    ['Проблема с подключением', 'ru', ['connection message: Проблема с подключением']],
    ['Connection problem', 'en', ['connection message: Connection problem']],
    ['Сохранить Cancel', 'ru', ['English on a Russian screen: Cancel']],
    ['Save Сохранить', 'en', ['Russian on an English screen: Сохранить']],
    // genuine: demo data, e-mails, brands, codes, units, files and model numbers
    ['Nanlite PavoTube II 15C — 3 шт.', 'ru', []],
    ['owner.ab12cd34@demo.tovu.cloud', 'ru', []],
    ['Оплата через Kaspi Pay, сумма в KZT, файл orders.xlsx', 'ru', []],
    ['A7III, SN-0042, 1600x1000 px', 'ru', []],
    ['Client Алия Демо at Пункт выдачи на Абая', 'en', []],
    // avatars draw the initials of a name
    ['АД Alia, ИЖ ИП «Жумагулов»', 'en', []],
    ['ЖИ', 'en', []],
    ['ЗЗ', 'en', ['Russian on an English screen: ЗЗ']],
  ];
  for (const [text, language, expected] of cases) {
    it(`${language}: ${text}`, () => assert.deepEqual(faults(text, language), expected));
  }
});
