import { memo } from 'react';
import { DAY_WIDTH, LABEL_MIN_HEIGHT, LABEL_MIN_WIDTH, NAME_COLUMN_WIDTH, ROW_HEIGHT } from '../../constants/scheduleLayout';
import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleBooking, ScheduleUnit } from '../../types/Schedule';
import { colorAlpha } from '../../utils/colorAlpha';
import { isOpenEnded, type PlacedBooking } from '../../utils/scheduleBookings';

/** A unit's cell of the sticky unit column: condition dot, name, article and plate. */
export const ScheduleNameCell = memo(function ScheduleNameCell({ unit, top, state }: { unit: ScheduleUnit; top: number; state?: InventoryState }) {
  const tint = colorAlpha(state?.color, 0.08);
  return (
    <div className="schedule-name" style={{ top, height: ROW_HEIGHT, backgroundColor: tint }} data-testid="schedule-row" data-unit={unit.id}>
      {state && <span className="schedule-state-dot" style={{ background: state.color }} title={state.name} />}
      <div className="schedule-name-text">
        <div className="schedule-name-title" title={unit.name}>
          {unit.name}
        </div>
        <div className="schedule-name-sub">{[unit.unique_id, unit.car?.number].filter(Boolean).join(' · ')}</div>
      </div>
    </div>
  );
});

/** What every row's bars need from the grid: the drawn days, colours and hover handlers. */
export interface BarDrawing {
  firstColumn: number;
  lastColumn: number;
  colorOf(status: number): string;
  statusName(status: number): string;
  onBookingEnter(booking: ScheduleBooking, x: number, y: number): void;
  onBookingLeave(): void;
}

interface BarsProps extends BarDrawing {
  unit: ScheduleUnit;
  /** Top of the row in its block. */
  top: number;
  /** Top of the row in the grid's body, where the tooltip is placed from. */
  bodyTop: number;
  width: number;
  bookings: PlacedBooking[];
}

/** The bars of one unit's bookings inside the visible block of days. */
export const ScheduleBars = memo(function ScheduleBars({ unit, top, bodyTop, width, bookings, firstColumn, lastColumn, colorOf, statusName, onBookingEnter, onBookingLeave }: BarsProps) {
  const visibleFrom = firstColumn * DAY_WIDTH;
  const visibleTo = (lastColumn + 1) * DAY_WIDTH;
  return (
    <div className="schedule-bars" style={{ top, left: NAME_COLUMN_WIDTH, width, height: ROW_HEIGHT }} data-testid="schedule-bars" data-unit={unit.id}>
      {bookings.map(({ booking, bar, top: barTop, height }) => {
        if (bar.left + bar.width < visibleFrom || bar.left > visibleTo) return null;
        const color = colorOf(booking.request_status);
        const background = colorAlpha(color, 0.15);
        return (
          <div
            key={booking.id}
            className="schedule-bar"
            data-testid="schedule-bar"
            data-request={booking.request_id}
            style={{
              left: bar.left,
              width: bar.width,
              top: barTop,
              height,
              lineHeight: `${height}px`,
              color,
              borderLeftColor: color,
              background: isOpenEnded(booking) ? `linear-gradient(to right, ${background} 65%, transparent 100%)` : background,
            }}
            onMouseEnter={() => onBookingEnter(booking, NAME_COLUMN_WIDTH + bar.left, bodyTop + barTop + height + 4)}
            onMouseLeave={onBookingLeave}
          >
            {bar.width >= LABEL_MIN_WIDTH && height >= LABEL_MIN_HEIGHT ? booking.client?.name || statusName(booking.request_status) : null}
          </div>
        );
      })}
    </div>
  );
});
