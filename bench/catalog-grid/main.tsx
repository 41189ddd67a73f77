// The schedule grid as the schedule screen draws it, fed by a stubbed schedules resource
// (pages of 20 answered at once): 1,000 units over 366 days.
import { StrictMode, useCallback, useMemo } from 'react';
import { createRoot } from 'react-dom/client';
import { ScheduleGrid } from '../../client/src/catalog/components/schedule/ScheduleGrid';
import { useSchedulePages } from '../../client/src/catalog/hooks/useSchedulePages';
import { bookingColor } from '../../client/src/catalog/utils/scheduleBookings';
import { scheduleDays } from '../../client/src/catalog/utils/scheduleDays';
import { periodFrom } from '../../client/src/catalog/utils/schedulePeriod';
import type { ScheduleUnit } from '../../client/src/catalog/types/Schedule';
import '../../client/src/catalog/catalog.css';

const UNITS = 1000;
const DAYS = 366;
const period = periodFrom('2025-01-01', DAYS);
const states = {
  1: { id: 1, name: 'Ready', color: '#52c41a', disable: false },
  2: { id: 2, name: 'Repair', color: '#ec1d1d', disable: true },
};
const settings = { reserve: '#004ee5', inrent: '#faad14', completed: '#52c41a', debtor: '#ec1d1d', exceed: '#b77eff' };

/** A deterministic year of bookings per unit: one to three a fortnight, some overlapping. */
function makeUnit(index: number): ScheduleUnit {
  let seed = index * 7919 + 1;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  const schedules = [];
  for (let day = 0; day < DAYS; day += 3 + Math.floor(random() * 10)) {
    const start = Date.UTC(2025, 0, 1) + day * 86400000 + Math.floor(random() * 24) * 3600000 - 5 * 3600000;
    const length = (1 + Math.floor(random() * 6)) * 86400000 + Math.floor(random() * 12) * 3600000;
    schedules.push({
      id: index * 1000 + day,
      request_id: index * 1000 + day,
      request_status: 1 + Math.floor(random() * 6),
      client: { id: 1, name: `Client ${index}-${day}` },
      rent_start: new Date(start).toISOString(),
      rent_end: new Date(start + length).toISOString(),
      request_autorenewal: random() < 0.05,
      rent_price_discount: '15000.00',
    });
  }
  return { id: index + 1, name: `Unit ${index + 1}`, unique_id: `U-${index + 1}`, state: index % 9 === 0 ? 2 : 1, schedules };
}

const ALL = Array.from({ length: UNITS }, (_, i) => makeUnit(i));

function Bench() {
  const query = useMemo(() => ({ start_at: period.start, end_at: period.end }), []);
  const fetchPage = useCallback(async (params: Record<string, unknown>) => {
    const page = Number(params.page);
    const size = Number(params.pageSize);
    const results = ALL.slice((page - 1) * size, page * size);
    return { count: ALL.length, next: page * size < ALL.length ? `?page=${page + 1}` : null, results };
  }, []);
  const { units, hasMore, count, loadMore } = useSchedulePages(fetchPage, query);
  const days = useMemo(() => scheduleDays(period, '2025-06-15'), []);
  const colorOf = useCallback((status: number) => bookingColor(settings, status), []);
  (window as any).__loaded = units.length;
  (window as any).__loadAll = loadMore;
  return <ScheduleGrid units={units} period={period} days={days} states={states} colorOf={colorOf} statusName={(s) => `Status ${s}`} hasMore={hasMore} onEndReached={loadMore} count={count} height="100vh" />;
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Bench />
  </StrictMode>,
);
