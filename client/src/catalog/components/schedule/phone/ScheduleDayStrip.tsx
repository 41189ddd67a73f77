import { memo } from 'react';
import type { DayPart } from '../../../utils/dayFractions';
import type { ScheduleDay } from '../../../utils/scheduleDays';

interface Props {
  days: ScheduleDay[];
  parts: DayPart[][];
  colorOf(status: number): string;
}

/** One 10 px cell per day, painted over the part of the day each booking covers. */
export const ScheduleDayStrip = memo(function ScheduleDayStrip({ days, parts, colorOf }: Props) {
  return (
    <div className="schedule-strip" data-testid="schedule-strip">
      {days.map((day, i) => (
        <div key={day.date} className={`schedule-strip-day${day.today ? ' is-today' : ''}`} title={day.date} data-date={day.date}>
          {parts[i]?.map((part) => (
            <span
              key={part.booking.id}
              className="schedule-strip-part"
              style={{ left: `${part.from * 100}%`, width: `${(part.to - part.from) * 100}%`, background: colorOf(part.booking.request_status) }}
            />
          ))}
        </div>
      ))}
    </div>
  );
});
