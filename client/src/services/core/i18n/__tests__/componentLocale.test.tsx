import { act, cleanup, render, screen } from '@testing-library/react';
import { DatePicker, Table } from 'antd';
import dayjs from 'dayjs';
import { I18nextProvider } from 'react-i18next';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import en from '../../../../../public/locales/en/translation.json';
import kk from '../../../../../public/locales/kk/translation.json';
import { ThemedProviders } from '../../../../app/components/ThemedProviders';
import { applyLanguage, i18next, initI18n, type Language } from '../i18n';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

beforeAll(async () => {
  await initI18n();
  i18next.addResourceBundle('en', 'translation', en, true, true);
  i18next.addResourceBundle('kk', 'translation', kk, true, true);
});
afterEach(cleanup);
afterAll(() => applyLanguage('ru'));

function Screen() {
  return (
    <I18nextProvider i18n={i18next}>
      <ThemedProviders>
        <DatePicker />
        <DatePicker.RangePicker />
        <Table columns={[{ title: 'x', dataIndex: 'x' }]} dataSource={[]} />
      </ThemedProviders>
    </I18nextProvider>
  );
}

const placeholders = () => [...document.querySelectorAll('input')].map((input) => input.placeholder);

// The component library's own texts (pickers, empty tables) and the month names follow the
// interface language, switching while the screen stays open.
describe('component texts follow the language', () => {
  it('switches live between Russian, English and Kazakh', async () => {
    await act(() => applyLanguage('ru'));
    render(<Screen />);
    const cases: [Language, string[], string, string][] = [
      ['ru', ['Выберите дату', 'Начальная дата', 'Конечная дата'], 'Нет данных', 'январь'],
      ['en', ['Select date', 'Start date', 'End date'], 'No data', 'January'],
      ['kk', ['Күнді таңдаңыз', 'Бастау күні', 'Аяқталу күні'], 'Деректер жоқ', 'қаңтар'],
      ['ru', ['Выберите дату', 'Начальная дата', 'Конечная дата'], 'Нет данных', 'январь'],
    ];
    for (const [language, inputs, empty, january] of cases) {
      await act(() => applyLanguage(language));
      expect(placeholders()).toEqual(inputs);
      expect(screen.getAllByText(empty).length).toBeGreaterThan(0);
      expect(dayjs('2026-01-15').format('MMMM')).toBe(january);
    }
  });
});
