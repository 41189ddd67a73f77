import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import dayjs from 'dayjs';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { localToday } from '../../../services/core/formats/toLocalZone';
import { CALENDAR_OPEN_KEY, PaymentCalendarPanel } from '../components/PaymentCalendarPanel';
import type { PaymentScheduleDay } from '../types/Schedule';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

// Three days in today's month: the first paid, the second a day off, the third due.
const first = dayjs(localToday()).startOf('month');
const date = (offset: number) => first.add(offset, 'day').format('YYYY-MM-DD');
const rows: PaymentScheduleDay[] = [
  { id: 1, date: date(0), amount: '1000', amount_transaction: '1000', weekend: false, request_penalty: null },
  { id: 2, date: date(1), amount: '0', amount_transaction: '0', weekend: true, request_penalty: null },
  { id: 3, date: date(2), amount: '1000', amount_transaction: '0', weekend: false, request_penalty: null },
];

function renderPanel(setDayOff = vi.fn(async () => undefined)) {
  const actions = { saveWeekday: vi.fn(async () => undefined), setDayOff, schedule: () => rows };
  render(
    <PaymentCalendarPanel
      orderId={7}
      rentStart={`${date(0)}T05:00:00Z`}
      openEnded={false}
      weekday={{ id: 1, work_days: 5, rest_days: 2, rest_weekdays: [5, 6] }}
      schedule={rows}
      disabled={false}
      actions={actions}
    />,
  );
  return actions;
}

describe('payment calendar panel', { timeout: 30000 }, () => {
  beforeEach(() => localStorage.clear());

  it('shows the pattern and the state of each day, and remembers whether it is open', () => {
    renderPanel();
    expect(screen.getByTestId('pattern-badge').textContent).toBe('5/2');
    expect(screen.getByTestId(`schedule-day-${date(0)}`).getAttribute('data-state')).toBe('paid');
    expect(screen.getByTestId(`schedule-day-${date(1)}`).getAttribute('data-state')).toBe('weekend');
    expect(screen.getByTestId(`schedule-day-${date(2)}`).getAttribute('data-state')).not.toBe('');
    fireEvent.click(screen.getByTestId('payment-calendar-toggle'));
    expect(localStorage.getItem(CALENDAR_OPEN_KEY)).toBe('false');
    expect(screen.queryByTestId('schedule-month')).toBeNull();
  });

  it('makes a working day a day off after confirmation', async () => {
    const actions = renderPanel();
    fireEvent.click(screen.getByTestId(`schedule-day-${date(2)}`));
    fireEvent.click(await screen.findByTestId('schedule-toggle-day'));
    expect(screen.getByTestId('schedule-toggle-day').textContent).toBe('orders.schedule.make_weekend');
    await act(async () => {
      fireEvent.click(await screen.findByTestId('schedule-toggle-confirm'));
    });
    await waitFor(() => expect(actions.setDayOff).toHaveBeenCalledWith(3, true));
  });
});
