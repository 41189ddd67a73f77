import { Tag } from 'antd';
import { patternBadge, readPattern, workingWeekdays } from '../utils/workPattern';
import type { OrderWeekday } from '../types/Schedule';
import { WeekdayName } from './WeekdayName';

/** A pattern as its preset ("5/2", "3/1", "7/0") or as its working weekdays. */
export function PatternBadge({ weekday }: { weekday: OrderWeekday | null }) {
  const choice = readPattern(weekday);
  const badge = patternBadge(choice);
  if (badge !== null || choice.kind !== 'custom') return <Tag color="blue" data-testid="pattern-badge">{badge}</Tag>;
  return (
    <span data-testid="pattern-badge">
      {workingWeekdays(choice).map((day) => <Tag key={day}><WeekdayName day={day} /></Tag>)}
    </span>
  );
}
