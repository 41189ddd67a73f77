import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { PenaltyDialog, type PenaltySaves } from '../components/PenaltyDialog';

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const DAYS = ['2026-03-01', '2026-03-02', '2026-03-03'];

function open(paid: Map<string, bigint>) {
  const saves: PenaltySaves = { saveFixed: vi.fn(async () => undefined), saveUnits: vi.fn(async () => undefined), saveAuto: vi.fn(async () => undefined) };
  const penalty = { id: 5, request: 7, request_inventory: null, amount: '400.00', reason: 'Late', schedules: [{ id: 31, date: DAYS[0], amount: '400.00' }] };
  render(
    <PenaltyDialog
      target={{ kind: 'edit', penalty }}
      orderId={7}
      transport
      days={DAYS}
      paid={paid}
      unitLines={[]}
      options={[]}
      autoAllowed
      currentOption="0"
      busy={false}
      saves={saves}
      onClose={() => undefined}
    />,
  );
  return saves;
}

function type(value: string) {
  const field = screen.getByTestId('penalty-amount');
  fireEvent.change(field.tagName === 'INPUT' ? field : field.querySelector('input')!, { target: { value } });
}
const saveButton = () => screen.getByTestId('penalty-save') as HTMLButtonElement;

describe('the penalty dialog in the transport variant', () => {
  it('spreads a raised amount over the ticked days, keeps the paid day, and saves the days by date', async () => {
    const saves = open(new Map([[DAYS[0], 400_000_000n]]));
    type('1000');
    fireEvent.click(screen.getByTestId(`penalty-day-${DAYS[2]}`));
    fireEvent.click(screen.getByTestId(`penalty-day-${DAYS[1]}`));
    expect(saveButton().disabled).toBe(false);
    fireEvent.click(saveButton());
    await waitFor(() => expect(saves.saveFixed).toHaveBeenCalled());
    expect(saves.saveFixed).toHaveBeenCalledWith({
      request: 7, request_inventory: null, amount: '1000.00', reason: 'Late',
      schedules: [{ id: 31, date: DAYS[0], amount: '400.00' }, { date: DAYS[1], amount: '300.00' }, { date: DAYS[2], amount: '300.00' }],
    }, 5);
  });

  it.each([
    ['below what is paid', '399', 'penalty-min-amount'],
    ['more than the ticked days take', '500', 'penalty-distribute'],
  ])('refuses an amount %s', (_name, amount, message) => {
    open(new Map([[DAYS[0], 400_000_000n]]));
    type(amount);
    expect(screen.getByTestId(message)).toBeTruthy();
    expect(saveButton().disabled).toBe(true);
  });
});
