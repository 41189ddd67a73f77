import { memo } from 'react';
import { DAY_WIDTH, NAME_COLUMN_WIDTH, ROW_HEIGHT } from '../../constants/scheduleLayout';
import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleUnit } from '../../types/Schedule';
import { colorAlpha } from '../../utils/colorAlpha';
import type { PlacedBooking } from '../../utils/scheduleBookings';
import { ScheduleBars, ScheduleNameCell, type BarDrawing } from './ScheduleRow';

interface BlockRows {
  units: ScheduleUnit[];
  /** Index of the block's first unit; the block draws units[from] up to units[to - 1]. */
  from: number;
  to: number;
  states: Record<string, InventoryState>;
}

interface Props extends BlockRows, BarDrawing {
  days: number;
  placedOf(unit: ScheduleUnit): PlacedBooking[];
}

/**
 * Blocks keep their render when a new page is appended: the unit list is a new array then, but
 * the block's own units are the same objects.
 */
function sameBlock<P extends BlockRows>(previous: P, next: P): boolean {
  for (const key of Object.keys(next) as (keyof P)[]) {
    if (key !== 'units' && previous[key] !== next[key]) return false;
  }
  for (let i = next.from; i < next.to; i++) if (previous.units[i] !== next.units[i]) return false;
  return true;
}

const stateOf = (unit: ScheduleUnit, states: Record<string, InventoryState>) => (unit.state != null ? states[String(unit.state)] : undefined);

/** The bars of a block of rows. A block keeps its size once drawn, so nothing around it is repainted. */
export const ScheduleBlock = memo(function ScheduleBlock({ units, from, to, states, days, placedOf, ...bars }: Props) {
  return (
    <div className="schedule-block" style={{ top: from * ROW_HEIGHT, width: NAME_COLUMN_WIDTH + days * DAY_WIDTH, height: (to - from) * ROW_HEIGHT }}>
      {units.slice(from, to).map((unit, i) => (
        <ScheduleBars key={unit.id} unit={unit} top={i * ROW_HEIGHT} bodyTop={(from + i) * ROW_HEIGHT} width={days * DAY_WIDTH} bookings={placedOf(unit)} {...bars} />
      ))}
    </div>
  );
}, sameBlock);

/**
 * The row lines and the tint of rows whose unit is out of rental, for a block of rows. They
 * live in a layer that only moves up and down, so scrolling sideways never repaints them.
 */
export const ScheduleRowsBlock = memo(function ScheduleRowsBlock({ units, from, to, states }: BlockRows) {
  return (
    <div className="schedule-rows-block" style={{ top: from * ROW_HEIGHT, height: (to - from) * ROW_HEIGHT }}>
      {units.slice(from, to).map((unit, i) => {
        const state = stateOf(unit, states);
        return <div key={unit.id} className="schedule-row-line" style={{ top: i * ROW_HEIGHT, height: ROW_HEIGHT, background: state?.disable ? colorAlpha(state.color, 0.08) : undefined }} />;
      })}
    </div>
  );
}, sameBlock);

/** The unit cells of a block of rows, inside the sticky unit column. */
export const ScheduleNameBlock = memo(function ScheduleNameBlock({ units, from, to, states }: BlockRows) {
  return (
    <div className="schedule-names-block" style={{ top: from * ROW_HEIGHT, height: (to - from) * ROW_HEIGHT }}>
      {units.slice(from, to).map((unit, i) => (
        <ScheduleNameCell key={unit.id} unit={unit} top={i * ROW_HEIGHT} state={stateOf(unit, states)} />
      ))}
    </div>
  );
}, sameBlock);
