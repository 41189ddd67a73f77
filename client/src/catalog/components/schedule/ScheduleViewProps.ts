import type { InventoryState } from '../../types/InventoryState';
import type { ScheduleUnit } from '../../types/Schedule';
import type { ScheduleDay } from '../../utils/scheduleDays';
import type { SchedulePeriod } from '../../utils/schedulePeriod';

/** What both schedule views (the grid and the phone cards) draw from. */
export interface ScheduleViewProps {
  units: ScheduleUnit[];
  period: SchedulePeriod;
  days: ScheduleDay[];
  states: Record<string, InventoryState>;
  colorOf(status: number): string;
  statusName(status: number): string;
  hasMore: boolean;
  /** Asks for the next page when the end of the list comes into view. */
  onEndReached(): void;
}
