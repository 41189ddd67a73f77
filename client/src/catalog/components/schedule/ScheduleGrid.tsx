import { useVirtualizer } from '@tanstack/react-virtual';
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { DAY_WIDTH, HEADER_HEIGHT, NAME_COLUMN_WIDTH, ROW_HEIGHT } from '../../constants/scheduleLayout';
import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleBooking, ScheduleUnit } from '../../types/Schedule';
import { nowLineLeft } from '../../utils/barGeometry';
import { placeBookings, type PlacedBooking } from '../../utils/scheduleBookings';
import { dayBackground, type ScheduleDay } from '../../utils/scheduleDays';
import type { SchedulePeriod } from '../../utils/schedulePeriod';
import { BookingTooltip, type HoveredBooking } from './BookingTooltip';
import { ScheduleBars, ScheduleNameCell } from './ScheduleRow';

interface Props {
  units: ScheduleUnit[];
  period: SchedulePeriod;
  days: ScheduleDay[];
  states: Record<string, InventoryState>;
  colorOf(status: number): string;
  statusName(status: number): string;
  hasMore: boolean;
  onEndReached(): void;
  height: number | string;
}

const OVERSCAN_ROWS = 6;
const OVERSCAN_COLUMNS = 4;
const HOVER_DELAY_MS = 300;
/** Rows re-render only when the visible days cross a block of this many, not on every scrolled pixel. */
const COLUMN_BLOCK = 8;

/**
 * The booking grid. Rows and day columns are both virtualised; the header and the unit column
 * are sticky layers of their own, and the day lines and weekends are one background, so that
 * scrolling changes as little of the page as possible.
 */
export const ScheduleGrid = memo(function ScheduleGrid({ units, period, days, states, colorOf, statusName, hasMore, onEndReached, height }: Props) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const sentinelRef = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({
    count: units.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: OVERSCAN_ROWS,
    scrollPaddingStart: HEADER_HEIGHT,
    // Drawn with the next frame rather than inside every scroll event.
    useFlushSync: false,
  });
  const columns = useVirtualizer({
    horizontal: true,
    count: days.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => DAY_WIDTH,
    overscan: OVERSCAN_COLUMNS,
    paddingStart: NAME_COLUMN_WIDTH,
    useFlushSync: false,
  });

  // Bars are laid out when a row is first drawn, once per unit and period.
  const placed = useMemo(() => new WeakMap<ScheduleUnit, PlacedBooking[]>(), [period]);
  const placedOf = (unit: ScheduleUnit) => {
    let bars = placed.get(unit);
    if (!bars) placed.set(unit, (bars = placeBookings(unit.schedules, period)));
    return bars;
  };

  // The sentinel below the last row asks for the next page when it scrolls into view.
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

  const virtualColumns = columns.getVirtualItems();
  const firstColumn = Math.floor((virtualColumns[0]?.index ?? 0) / COLUMN_BLOCK) * COLUMN_BLOCK;
  const lastColumn = Math.min(days.length - 1, Math.ceil(((virtualColumns[virtualColumns.length - 1]?.index ?? -1) + 1) / COLUMN_BLOCK) * COLUMN_BLOCK - 1);
  const gridWidth = NAME_COLUMN_WIDTH + days.length * DAY_WIDTH;
  const bodyHeight = rows.getTotalSize();
  const nowLeft = nowLineLeft(period, Date.now(), NAME_COLUMN_WIDTH);
  const background = useMemo(() => dayBackground(days, NAME_COLUMN_WIDTH, DAY_WIDTH, ROW_HEIGHT), [days]);
  const marked = useMemo(() => days.map((day, index) => ({ day, index })).filter(({ day }) => day.monthStart || day.today), [days]);
  const visibleRows = rows.getVirtualItems();

  return (
    <div className="schedule-scroll" ref={scrollRef} style={{ height }} data-testid="schedule-grid" data-days={days.length}>
      <div className="schedule-canvas" style={{ width: gridWidth, height: HEADER_HEIGHT + bodyHeight + ROW_HEIGHT }}>
        <div className="schedule-header" style={{ width: gridWidth, height: HEADER_HEIGHT }}>
          <div className="schedule-corner" style={{ width: NAME_COLUMN_WIDTH, height: HEADER_HEIGHT }} />
          <HeaderDays days={days} first={firstColumn} last={lastColumn} />
        </div>
        <div className="schedule-body" style={{ width: gridWidth, height: bodyHeight, ...background }}>
          {marked.map(({ day, index }) => (
            <div
              key={day.date}
              className={`schedule-column${day.today ? ' is-today' : ''}${day.monthStart ? ' is-month-start' : ''}`}
              style={{ left: NAME_COLUMN_WIDTH + index * DAY_WIDTH, width: DAY_WIDTH, height: bodyHeight }}
            />
          ))}
          {nowLeft !== null && <div className="schedule-now" style={{ left: nowLeft, height: bodyHeight }} data-testid="schedule-now" />}
          <div className="schedule-names" style={{ width: NAME_COLUMN_WIDTH, height: bodyHeight }}>
            {visibleRows.map((row) => {
              const unit = units[row.index];
              return <ScheduleNameCell key={unit.id} unit={unit} top={row.start} state={unit.state != null ? states[String(unit.state)] : undefined} />;
            })}
          </div>
          {visibleRows.map((row) => {
            const unit = units[row.index];
            return (
              <ScheduleBars
                key={unit.id}
                unit={unit}
                top={row.start}
                width={days.length * DAY_WIDTH}
                bookings={placedOf(unit)}
                state={unit.state != null ? states[String(unit.state)] : undefined}
                firstColumn={firstColumn}
                lastColumn={lastColumn}
                colorOf={colorOf}
                statusName={statusName}
                onBookingEnter={onBookingEnter}
                onBookingLeave={onBookingLeave}
              />
            );
          })}
          <div ref={sentinelRef} className="schedule-sentinel" style={{ top: bodyHeight, width: gridWidth }} data-testid="schedule-sentinel" />
        </div>
        {hovered && <BookingTooltip hovered={hovered} color={colorOf(hovered.booking.request_status)} statusName={statusName} onEnter={keepTooltip} onLeave={onBookingLeave} />}
      </div>
    </div>
  );
});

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
