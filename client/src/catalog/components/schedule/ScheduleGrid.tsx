import { useVirtualizer } from '@tanstack/react-virtual';
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { DAY_WIDTH, HEADER_HEIGHT, NAME_COLUMN_WIDTH, ROW_HEIGHT } from '../../constants/scheduleLayout';
import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleBooking, ScheduleUnit } from '../../types/Schedule';
import { nowLineLeft } from '../../utils/barGeometry';
import { placeBookings, type PlacedBooking } from '../../utils/scheduleBookings';
import type { ScheduleDay } from '../../utils/scheduleDays';
import type { SchedulePeriod } from '../../utils/schedulePeriod';
import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import { BookingTooltip, type HoveredBooking } from './BookingTooltip';
import { ScheduleRow } from './ScheduleRow';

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

/** The booking grid: rows and day columns are both virtualised; header and unit column stay put. */
export const ScheduleGrid = memo(function ScheduleGrid({ units, period, days, states, colorOf, statusName, hasMore, onEndReached, height }: Props) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const sentinelRef = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({
    count: units.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: OVERSCAN_ROWS,
    scrollPaddingStart: HEADER_HEIGHT,
  });
  const columns = useVirtualizer({
    horizontal: true,
    count: days.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => DAY_WIDTH,
    overscan: OVERSCAN_COLUMNS,
    paddingStart: NAME_COLUMN_WIDTH,
  });

  const placed = useMemo(() => {
    const byUnit = new Map<number, PlacedBooking[]>();
    for (const unit of units) byUnit.set(unit.id, placeBookings(unit.schedules, period));
    return byUnit;
  }, [units, period]);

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
  useEffect(() => () => {
    window.clearTimeout(hoverTimer.current);
    window.clearTimeout(leaveTimer.current);
  }, []);

  const virtualColumns = columns.getVirtualItems();
  const firstColumn = virtualColumns[0]?.index ?? 0;
  const lastColumn = virtualColumns[virtualColumns.length - 1]?.index ?? -1;
  const gridWidth = NAME_COLUMN_WIDTH + days.length * DAY_WIDTH;
  const bodyHeight = rows.getTotalSize();
  const nowLeft = nowLineLeft(period, toLocalZone(new Date()), NAME_COLUMN_WIDTH);

  return (
    <div className="schedule-scroll" ref={scrollRef} style={{ height }} data-testid="schedule-grid" data-days={days.length}>
      <div className="schedule-canvas" style={{ width: gridWidth, height: HEADER_HEIGHT + bodyHeight + ROW_HEIGHT }}>
        <div className="schedule-header" style={{ width: gridWidth, height: HEADER_HEIGHT }}>
          <div className="schedule-corner" style={{ width: NAME_COLUMN_WIDTH, height: HEADER_HEIGHT }} />
          {virtualColumns.map((column) => {
            const day = days[column.index];
            return (
              <div
                key={day.date}
                className={`schedule-day${day.weekend ? ' is-weekend' : ''}${day.today ? ' is-today' : ''}${day.monthStart ? ' is-month-start' : ''}`}
                style={{ left: column.start, width: DAY_WIDTH }}
                data-date={day.date}
              >
                <span className="schedule-day-weekday">{day.weekday}</span>
                <span className="schedule-day-number">{day.label ?? day.dayOfMonth}</span>
              </div>
            );
          })}
        </div>
        <div className="schedule-body" style={{ width: gridWidth, height: bodyHeight }}>
          {virtualColumns.map((column) => {
            const day = days[column.index];
            return (
              <div
                key={day.date}
                className={`schedule-column${day.weekend ? ' is-weekend' : ''}${day.today ? ' is-today' : ''}${day.monthStart ? ' is-month-start' : ''}`}
                style={{ left: column.start, width: DAY_WIDTH, height: bodyHeight }}
              />
            );
          })}
          {nowLeft !== null && <div className="schedule-now" style={{ left: nowLeft, height: bodyHeight }} data-testid="schedule-now" />}
          {rows.getVirtualItems().map((row) => {
            const unit = units[row.index];
            return (
              <ScheduleRow
                key={unit.id}
                unit={unit}
                top={row.start}
                width={gridWidth}
                bookings={placed.get(unit.id) ?? []}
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
          <div ref={sentinelRef} className="schedule-sentinel" style={{ top: bodyHeight }} data-testid="schedule-sentinel" />
        </div>
        {hovered && (
          <BookingTooltip hovered={hovered} color={colorOf(hovered.booking.request_status)} statusName={statusName} onEnter={keepTooltip} onLeave={onBookingLeave} />
        )}
      </div>
    </div>
  );
});
