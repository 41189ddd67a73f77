import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { COLUMN_BLOCK, DAY_WIDTH, HEADER_HEIGHT, NAME_COLUMN_WIDTH, ROW_BLOCK, ROW_HEIGHT } from '../../constants/scheduleLayout';
import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleBooking, ScheduleUnit } from '../../types/Schedule';
import { nowLineLeft } from '../../utils/barGeometry';
import { useScrollBlocks } from '../../hooks/useScrollBlocks';
import { placeBookings, type PlacedBooking } from '../../utils/scheduleBookings';
import { dayBackground, type ScheduleDay } from '../../utils/scheduleDays';
import type { SchedulePeriod } from '../../utils/schedulePeriod';
import { BookingTooltip, type HoveredBooking } from './BookingTooltip';
import { ScheduleBlock, ScheduleNameBlock, ScheduleRowsBlock } from './ScheduleBlock';
import type { ScheduleViewProps } from './ScheduleViewProps';

interface Props extends ScheduleViewProps {
  height: number | string;
  /** Units of the whole filter: their rows are reserved up front, so an arriving page never changes the scroll height. */
  count?: number;
}

const HOVER_DELAY_MS = 300;
/** The now line moves once a minute. */
const NOW_TICK_MS = 60_000;
const ROW_BLOCK_HEIGHT = ROW_BLOCK * ROW_HEIGHT;
const COLUMN_BLOCK_WIDTH = COLUMN_BLOCK * DAY_WIDTH;

/**
 * The booking grid. Rows and days are virtualised in blocks (one block beyond the view on each
 * side), so scrolling renders nothing until a block enters. The header, the unit column and the
 * day columns (lines, weekends, month starts, today, the now line) and the row lines are sticky
 * layers: the day columns are one view high and only move sideways, the row lines are one view
 * wide and only move up and down, so scrolling repaints little beyond the bars that enter.
 */
export const ScheduleGrid = memo(function ScheduleGrid({ units, period, days, states, colorOf, statusName, hasMore, onEndReached, height, count = 0 }: Props) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const sentinelRef = useRef<HTMLDivElement>(null);
  const rowAxis = useMemo(() => ({ count: Math.ceil(units.length / ROW_BLOCK), size: ROW_BLOCK_HEIGHT, start: HEADER_HEIGHT }), [units.length]);
  const columnAxis = useMemo(() => ({ count: Math.ceil(days.length / COLUMN_BLOCK), size: COLUMN_BLOCK_WIDTH, start: NAME_COLUMN_WIDTH }), [days.length]);
  const shown = useScrollBlocks(scrollRef, rowAxis, columnAxis);

  // Bars are laid out when a row is first drawn, once per unit and period.
  const placedOf = useMemo(() => {
    const placed = new WeakMap<ScheduleUnit, PlacedBooking[]>();
    return (unit: ScheduleUnit) => {
      let bars = placed.get(unit);
      if (!bars) placed.set(unit, (bars = placeBookings(unit.schedules, period)));
      return bars;
    };
  }, [period]);

  // The sentinel covers the reserved rows below the last loaded one and asks for the next page
  // while any of it is in view (again after each page, so a jump to the end loads up to there).
  useEffect(() => {
    const sentinel = sentinelRef.current;
    if (!sentinel || !hasMore) return;
    const observer = new IntersectionObserver((entries) => entries.some((entry) => entry.isIntersecting) && onEndReached(), {
      root: scrollRef.current,
      rootMargin: `0px 0px ${ROW_HEIGHT * 4}px 0px`,
    });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [hasMore, onEndReached, units.length]);

  const [hovered, setHovered] = useState<HoveredBooking | null>(null);
  const hoverTimer = useRef<number>();
  const leaveTimer = useRef<number>();
  const onBookingEnter = useCallback((booking: ScheduleBooking, x: number, y: number) => {
    window.clearTimeout(leaveTimer.current);
    window.clearTimeout(hoverTimer.current);
    hoverTimer.current = window.setTimeout(() => setHovered({ booking, x, y }), HOVER_DELAY_MS);
  }, []);
  const onBookingLeave = useCallback(() => {
    window.clearTimeout(hoverTimer.current);
    leaveTimer.current = window.setTimeout(() => setHovered(null), 200);
  }, []);
  const keepTooltip = useCallback(() => window.clearTimeout(leaveTimer.current), []);
  useEffect(
    () => () => {
      window.clearTimeout(hoverTimer.current);
      window.clearTimeout(leaveTimer.current);
    },
    [],
  );

  const now = useMinuteClock();
  const firstColumn = shown.columns.first * COLUMN_BLOCK;
  const lastColumn = Math.min(days.length - 1, (shown.columns.last + 1) * COLUMN_BLOCK - 1);
  const gridWidth = NAME_COLUMN_WIDTH + days.length * DAY_WIDTH;
  const loadedHeight = units.length * ROW_HEIGHT;
  const bodyHeight = (hasMore ? Math.max(units.length, count) : units.length) * ROW_HEIGHT;
  const nowLeft = nowLineLeft(period, now, NAME_COLUMN_WIDTH);
  const background = useMemo(() => dayBackground(days, NAME_COLUMN_WIDTH, DAY_WIDTH), [days]);
  const marked = useMemo(() => days.map((day, index) => ({ day, index })).filter(({ day }) => day.monthStart || day.today), [days]);
  // The day columns stand still while rows scroll past: one view high, never taller than the rows.
  const viewHeight = typeof height === 'number' ? `${height}px` : height;
  const daysHeight = `min(calc(${viewHeight} - ${HEADER_HEIGHT}px), ${bodyHeight}px)`;
  const blocks = [];
  for (let index = shown.rows.first; index <= shown.rows.last; index++) {
    const from = index * ROW_BLOCK;
    blocks.push({ key: index, from, to: Math.min(units.length, from + ROW_BLOCK) });
  }

  return (
    <div className="schedule-scroll" ref={scrollRef} style={{ height }} data-testid="schedule-grid" data-days={days.length}>
      <div className="schedule-canvas" style={{ width: gridWidth, height: HEADER_HEIGHT + bodyHeight + ROW_HEIGHT }}>
        <div className="schedule-header" style={{ width: gridWidth, height: HEADER_HEIGHT }}>
          <div className="schedule-corner" style={{ width: NAME_COLUMN_WIDTH, height: HEADER_HEIGHT }} />
          <HeaderDays days={days} first={firstColumn} last={lastColumn} />
        </div>
        <div className="schedule-days" style={{ top: HEADER_HEIGHT, width: gridWidth }}>
          <div className="schedule-days-fill" style={{ width: gridWidth, height: daysHeight, ...background }}>
            {marked.map(({ day, index }) => (
              <div key={day.date} className={`schedule-column${day.today ? ' is-today' : ''}${day.monthStart ? ' is-month-start' : ''}`} style={{ left: NAME_COLUMN_WIDTH + index * DAY_WIDTH, width: DAY_WIDTH }} />
            ))}
            {nowLeft !== null && <div className="schedule-now" style={{ left: nowLeft }} data-testid="schedule-now" />}
          </div>
        </div>
        <div className="schedule-body" style={{ width: gridWidth, height: bodyHeight }}>
          <div className="schedule-rows" style={{ width: `min(100vw, ${gridWidth}px)` }}>
            {blocks.map((block) => (
              <ScheduleRowsBlock key={block.key} units={units} from={block.from} to={block.to} states={states} />
            ))}
          </div>
          <div className="schedule-names" style={{ width: NAME_COLUMN_WIDTH }}>
            {blocks.map((block) => (
              <ScheduleNameBlock key={block.key} units={units} from={block.from} to={block.to} states={states} />
            ))}
          </div>
          <div className="schedule-bars-layer">
            {blocks.map((block) => (
              <ScheduleBlock
                key={block.key}
                units={units}
                from={block.from}
                to={block.to}
                states={states}
                days={days.length}
                placedOf={placedOf}
                firstColumn={firstColumn}
                lastColumn={lastColumn}
                colorOf={colorOf}
                statusName={statusName}
                onBookingEnter={onBookingEnter}
                onBookingLeave={onBookingLeave}
              />
            ))}
          </div>
          <div ref={sentinelRef} className="schedule-sentinel" style={{ top: loadedHeight, width: gridWidth, height: Math.max(1, bodyHeight - loadedHeight) }} data-testid="schedule-sentinel" />
        </div>
        {hovered && <BookingTooltip hovered={hovered} color={colorOf(hovered.booking.request_status)} statusName={statusName} onEnter={keepTooltip} onLeave={onBookingLeave} />}
      </div>
    </div>
  );
});

/** The current moment, refreshed once a minute (not on every render, so drawn blocks stay as they are). */
function useMinuteClock(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), NOW_TICK_MS);
    return () => window.clearInterval(timer);
  }, []);
  return now;
}

/** The day cells of the visible block of days. */
const HeaderDays = memo(function HeaderDays({ days, first, last }: { days: ScheduleDay[]; first: number; last: number }) {
  const cells = [];
  for (let index = first; index <= last; index++) {
    const day = days[index];
    cells.push(
      <div
        key={day.date}
        className={`schedule-day${day.weekend ? ' is-weekend' : ''}${day.today ? ' is-today' : ''}${day.monthStart ? ' is-month-start' : ''}`}
        style={{ left: NAME_COLUMN_WIDTH + index * DAY_WIDTH, width: DAY_WIDTH }}
        data-date={day.date}
      >
        <span className="schedule-day-weekday">{day.weekday}</span>
        <span className="schedule-day-number">{day.label ?? day.dayOfMonth}</span>
      </div>,
    );
  }
  return <>{cells}</>;
});
