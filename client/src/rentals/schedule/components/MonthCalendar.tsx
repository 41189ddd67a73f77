import { LeftOutlined, RightOutlined } from '@ant-design/icons';
import { Button } from 'antd';
import dayjs from 'dayjs';
import { useTranslation } from 'react-i18next';
import type { DayState } from '../utils/dayStates';
import { monthGrid } from '../utils/monthGrid';
import { WeekdayName } from './WeekdayName';

/** A month (Monday first) whose dates carry their payment state. */
export function MonthCalendar({ month, states, start, onMonth, onPick }: {
  /** "YYYY-MM". */
  month: string;
  states: Map<string, DayState | null>;
  /** The rental start's date, outlined. */
  start: string | null;
  onMonth(month: string): void;
  onPick(date: string): void;
}) {
  const { i18n } = useTranslation();
  const shift = (months: number) => onMonth(dayjs(`${month}-01`).add(months, 'month').format('YYYY-MM'));
  const title = new Intl.DateTimeFormat(i18n.language || 'ru', { month: 'long', year: 'numeric' }).format(new Date(`${month}-01T12:00:00`));
  return (
    <div className="schedule-month" data-testid="schedule-month" data-month={month}>
      <div className="schedule-month-head">
        <Button size="small" type="text" icon={<LeftOutlined />} onClick={() => shift(-1)} data-testid="schedule-prev-month" />
        <span className="schedule-month-title">{title}</span>
        <Button size="small" type="text" icon={<RightOutlined />} onClick={() => shift(1)} data-testid="schedule-next-month" />
      </div>
      <table>
        <thead>
          <tr>{[0, 1, 2, 3, 4, 5, 6].map((day) => <th key={day}><WeekdayName day={day} /></th>)}</tr>
        </thead>
        <tbody>
          {monthGrid(month).map((week, index) => (
            <tr key={index}>
              {week.map((date, column) => {
                if (!date) return <td key={column} />;
                const state = states.get(date) ?? null;
                const classes = ['schedule-day', state ? `schedule-day-${state}` : '', states.has(date) && state !== 'weekend' ? 'schedule-day-working' : '', date === start ? 'schedule-day-start' : ''];
                return (
                  <td key={date}>
                    <button
                      type="button"
                      className={classes.filter(Boolean).join(' ')}
                      disabled={!state}
                      data-testid={`schedule-day-${date}`}
                      data-state={state ?? ''}
                      onClick={() => state && onPick(date)}
                    >
                      {Number(date.slice(8))}
                    </button>
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
