import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { initI18n } from '../../services/core/i18n/i18n';
import { ScheduleUnitCard } from '../components/schedule/phone/ScheduleUnitCard';
import type { ScheduleUnit } from '../types/Schedule';
import { scheduleDays } from '../utils/scheduleDays';
import { periodFrom } from '../utils/schedulePeriod';

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

const period = periodFrom('2024-03-01', 3);
const unit: ScheduleUnit = {
  id: 7,
  name: 'Canon R5',
  unique_id: 'C-7',
  car: { number: '123ABC02' },
  state: 1,
  schedules: [
    { id: 1, request_id: 41, request_status: 2, client: { id: 3, name: 'Aigerim Sadykova', phone: null }, rent_start: '2024-03-01T18:00:00+05:00', rent_end: '2024-03-02T06:00:00+05:00' },
    { id: 2, request_id: 42, request_status: 0, client: { id: 4, name: 'Only a request', phone: null }, rent_start: '2024-03-03T00:00:00+05:00', rent_end: '2024-03-03T12:00:00+05:00' },
    { id: 3, request_id: 43, request_status: 1, client: { id: 5, name: null }, rent_start: '2024-03-03T12:00:00+05:00', rent_end: '2024-03-04T12:00:00+05:00' },
  ],
};

function renderCard() {
  return render(
    <MemoryRouter initialEntries={['/catalog/schedule']}>
      <Routes>
        <Route
          path="/catalog/schedule"
          element={<ScheduleUnitCard unit={unit} period={period} days={scheduleDays(period, '2024-03-02')} state={{ id: 1, name: 'Ready', color: '#52c41a', disable: false }} colorOf={(s) => (s === 2 ? '#faad14' : '#004ee5')} statusName={(s) => `status ${s}`} />}
        />
        <Route path="/orders/:id" element={<div data-testid="order-opened" />} />
      </Routes>
    </MemoryRouter>,
  );
}

describe('schedule card on a phone', () => {
  it('shows the plate, counts only shown bookings, and unfolds into a painted day strip and one line per booking', () => {
    renderCard();
    expect(screen.getByText('123ABC02')).toBeTruthy();
    expect(screen.getByText('2 аренды')).toBeTruthy();
    expect(screen.queryByTestId('schedule-strip')).toBeNull();

    fireEvent.click(screen.getByRole('button', { expanded: false }));
    const cells = screen.getByTestId('schedule-strip').children;
    expect(cells).toHaveLength(3);
    const paint = (cell: Element) => [...cell.children].map((part) => [(part as HTMLElement).style.left, (part as HTMLElement).style.width, (part as HTMLElement).style.background]);
    expect(paint(cells[0])).toEqual([['75%', '25%', 'rgb(250, 173, 20)']]);
    expect(paint(cells[1])).toEqual([['0%', '25%', 'rgb(250, 173, 20)']]);
    expect(paint(cells[2])).toEqual([['50%', '50%', 'rgb(0, 78, 229)']]);

    const lines = screen.getAllByTestId('schedule-card-booking');
    expect(lines.map((line) => line.getAttribute('data-request'))).toEqual(['41', '43']);
    expect(lines[0].textContent).toContain('Aigerim Sadykova');
    expect(lines[0].textContent).toMatch(/1 \S+ – 2 \S+/);
    expect(lines[1].textContent).toContain('—');
  });

  it('a booking line opens its order', () => {
    renderCard();
    fireEvent.click(screen.getByRole('button', { expanded: false }));
    fireEvent.click(screen.getAllByTestId('schedule-card-booking')[1]);
    expect(screen.getByTestId('order-opened')).toBeTruthy();
  });
});
