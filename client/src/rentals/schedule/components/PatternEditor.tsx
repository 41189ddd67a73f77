import { Checkbox, InputNumber, Radio, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { cycleWorkDays, twoWeekView, workingWeekdays, type PatternChoice } from '../utils/workPattern';
import { WeekdayName } from './WeekdayName';

const WEEK = [0, 1, 2, 3, 4, 5, 6];
const PRESETS = ['2/2', '5/2', '6/1'] as const;

/** The choice a switch to another kind starts from. */
function choiceOfKind(kind: PatternChoice['kind'], current: PatternChoice): PatternChoice {
  if (kind === 'cycle') return current.kind === 'cycle' ? current : { kind, work: 3, rest: 3 };
  if (kind === 'custom') return current.kind === 'custom' ? current : { kind, restWeekdays: [5, 6] };
  return { kind };
}

/** Chooses a work pattern: a preset, a cycle of working and resting days, or working weekdays. */
export function PatternEditor({ value, rentStart, onChange }: { value: PatternChoice; rentStart: string | null; onChange(choice: PatternChoice): void }) {
  const { t } = useTranslation();
  const cycle = cycleWorkDays(value);
  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="pattern-editor">
      <Radio.Group value={value.kind} onChange={(event) => onChange(choiceOfKind(event.target.value, value))} optionType="button" buttonStyle="solid">
        {PRESETS.map((preset) => <Radio.Button key={preset} value={preset} data-testid={`pattern-${preset}`}>{preset}</Radio.Button>)}
        <Radio.Button value="cycle" data-testid="pattern-cycle">{t('orders.schedule.cycle')}</Radio.Button>
        <Radio.Button value="custom" data-testid="pattern-custom">{t('orders.schedule.custom')}</Radio.Button>
      </Radio.Group>
      {value.kind === 'cycle' ? (
        <Space>
          <span>{t('orders.schedule.work_days')}</span>
          <InputNumber min={1} max={365} precision={0} value={value.work} onChange={(work) => onChange({ ...value, work: work ?? 1 })} />
          <span>{t('orders.schedule.rest_days')}</span>
          <InputNumber min={1} max={365} precision={0} value={value.rest} onChange={(rest) => onChange({ ...value, rest: rest ?? 1 })} />
        </Space>
      ) : null}
      {value.kind === 'custom' ? (
        <Checkbox.Group
          value={workingWeekdays(value)}
          onChange={(working) => onChange({ kind: 'custom', restWeekdays: WEEK.filter((day) => !working.includes(day)) })}
          options={WEEK.map((day) => ({ value: day, label: <WeekdayName day={day} />, disabled: workingWeekdays(value).length === 1 && workingWeekdays(value)[0] === day }))}
        />
      ) : null}
      {cycle !== null && rentStart ? <TwoWeeks rentStart={rentStart} workDays={cycle} hint={t(value.kind === '2/2' ? 'orders.schedule.format_hint' : 'orders.schedule.cycle_hint')} /> : null}
    </Space>
  );
}

function TwoWeeks({ rentStart, workDays, hint }: { rentStart: string; workDays: number; hint: string }) {
  const { t } = useTranslation();
  const weeks = twoWeekView(rentStart, workDays);
  return (
    <div className="schedule-two-weeks" data-testid="pattern-two-weeks">
      <Typography.Text type="secondary">{hint}</Typography.Text>
      <table>
        <thead>
          <tr><th />{WEEK.map((day) => <th key={day}><WeekdayName day={day} /></th>)}</tr>
        </thead>
        <tbody>
          {weeks.map((week, index) => (
            <tr key={index}>
              <th>{t(index === 0 ? 'orders.schedule.week_a' : 'orders.schedule.week_b')}</th>
              {week.map((day) => (
                <td key={day.date} className={day.working ? 'schedule-working' : 'schedule-rest'} title={day.date} data-working={day.working}>
                  {day.date.slice(8)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
