import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { ServiceTariffRows } from '../components/ServiceTariffRows';
import type { TariffRow } from '../utils/tariffRows';

// The period picker reads the tenant's periods from the application context; a plain stand-in does here.
vi.mock('../../components/forms/PeriodPicker', () => ({
  PeriodPicker: ({ value }: { value?: number | null }) => <span data-testid="period-picker">{value ?? '-'}</span>,
}));

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const ROWS: TariffRow[] = [
  { key: '11', id: 11, name: 'Hourly', price: '100', duriation: 2, one_time_payment: false },
  { key: '12', id: 12, name: 'Once', price: '900', duriation: null, one_time_payment: true },
  { key: 'abc1de', id: null, name: 'New', price: '5', duriation: 2, one_time_payment: false },
];

function show(rows = ROWS) {
  const onChange = vi.fn();
  const onDeleteSaved = vi.fn();
  render(<ServiceTariffRows rows={rows} showInvalid={false} onChange={onChange} onDeleteSaved={onDeleteSaved} />);
  return { onChange, onDeleteSaved, rows: screen.getAllByTestId('service-tariff-row') };
}

describe('service tariff rows', () => {
  it('keeps the first row, hides the period of one-time rows and drops an unsaved row without asking', () => {
    const { onChange, onDeleteSaved, rows } = show();
    expect(within(rows[0]).queryByTestId('service-tariff-remove')).toBeNull();
    expect(rows.map((row) => within(row).queryByTestId('period-picker') !== null)).toEqual([true, false, true]);
    fireEvent.click(within(rows[2]).getByTestId('service-tariff-remove'));
    expect(onChange).toHaveBeenCalledWith([ROWS[0], ROWS[1]]);
    expect(onDeleteSaved).not.toHaveBeenCalled();
  });

  it('asks before deleting a saved row', async () => {
    const { onDeleteSaved, onChange, rows } = show();
    fireEvent.click(within(rows[1]).getByTestId('service-tariff-remove'));
    fireEvent.click(await screen.findByRole('button', { name: /ok|да|удалить/i }));
    expect(onDeleteSaved).toHaveBeenCalledWith(ROWS[1]);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('marking a row one-time and adding a row change the rows', () => {
    const { onChange, rows } = show();
    const box = within(rows[0]).getByTestId('service-tariff-one-time');
    fireEvent.click(box.tagName === 'INPUT' ? box : box.querySelector('input')!);
    expect(onChange).toHaveBeenLastCalledWith([{ ...ROWS[0], one_time_payment: true }, ROWS[1], ROWS[2]]);
    fireEvent.click(screen.getByTestId('service-tariff-add'));
    const added = onChange.mock.lastCall![0] as TariffRow[];
    expect(added).toHaveLength(4);
    expect(added[3]).toMatchObject({ id: null, name: '', price: '', one_time_payment: false });
  });
});
