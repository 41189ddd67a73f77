import './schedule.css';
import { EditOutlined } from '@ant-design/icons';
import { Button, Card, Modal, Space } from 'antd';
import dayjs from 'dayjs';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { localToday } from '../../../services/core/formats/toLocalZone';
import { formatDate } from '../../../services/core/formats/formatDate';
import { toast } from '../../../shared/services/toast';
import { useStoredOpen } from '../hooks/useStoredOpen';
import type { OrderWeekday, PaymentScheduleDay } from '../types/Schedule';
import { dayState, money, movedAllocations, rowsByDate } from '../utils/dayStates';
import { initialMonth } from '../utils/monthGrid';
import { DayDetails } from './DayDetails';
import { MonthCalendar } from './MonthCalendar';
import { PatternBadge } from './PatternBadge';
import { PatternDialog } from './PatternDialog';

export const CALENDAR_OPEN_KEY = 'paymentCalendarOpen';

/** What the panel needs of the editor. */
export interface DailyOrderActions {
  saveWeekday(weekday: OrderWeekday): Promise<void>;
  setDayOff(rowId: number, weekend: boolean): Promise<void>;
  /** The schedule as it stands after the last read. */
  schedule(): PaymentScheduleDay[];
}

/** The payment calendar of a daily order: its work pattern and the state of each day. */
export function PaymentCalendarPanel({ orderId, rentStart, openEnded, weekday, schedule, disabled, actions }: {
  orderId: number;
  rentStart: string | null;
  openEnded: boolean;
  weekday: OrderWeekday | null;
  schedule: PaymentScheduleDay[];
  disabled: boolean;
  actions: DailyOrderActions;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useStoredOpen(CALENDAR_OPEN_KEY);
  const [patternOpen, setPatternOpen] = useState(false);
  const [picked, setPicked] = useState<string | null>(null);
  const [modal, confirmHolder] = Modal.useModal();
  const today = localToday();
  const byDate = useMemo(() => rowsByDate(schedule), [schedule]);
  const states = useMemo(() => new Map([...byDate].map(([date, rows]) => [date, dayState(rows, date, today, openEnded)])), [byDate, today, openEnded]);
  const [month, setMonth] = useState<string | null>(null);
  const shownMonth = month ?? initialMonth([...byDate.keys()], today);
  const startDate = rentStart ? formatDate(rentStart, 'YYYY-MM-DD') : null;

  const toggle = (row: PaymentScheduleDay, weekend: boolean) => {
    const date = dayjs(row.date).format('DD.MM.YYYY');
    const allocated = weekend && money(row.amount_transaction) > 0;
    void modal.confirm({
      title: t('orders.schedule.toggle_confirm', { verb: t(weekend ? 'orders.schedule.verb_mark' : 'orders.schedule.verb_unmark'), date }),
      content: allocated ? t('orders.schedule.move.weekend_warning') : undefined,
      okText: t(weekend ? 'orders.schedule.make_weekend' : 'orders.schedule.make_workday'),
      cancelText: t('common.cancel'),
      okButtonProps: { 'data-testid': 'schedule-toggle-confirm' } as never,
      onOk: async () => {
        const before = actions.schedule();
        await actions.setDayOff(row.id, weekend);
        setPicked(null);
        if (!weekend) return;
        const moved = movedAllocations(before, actions.schedule(), row.date);
        if (moved.dates.length) toast.info(t('orders.schedule.move.weekend_moved', { dates: moved.dates.map((day) => dayjs(day).format('DD.MM.YYYY')).join(', ') }));
        else if (moved.lost) toast.info(t('orders.schedule.move.weekend_moved_other'));
      },
    });
  };

  return (
    <Card
      size="small"
      data-testid="payment-calendar"
      title={<a onClick={() => setOpen(!open)} data-testid="payment-calendar-toggle">{t('orders.schedule.work_schedule')}</a>}
      extra={
        <Space>
          <PatternBadge weekday={weekday} />
          {disabled ? null : <Button size="small" icon={<EditOutlined />} onClick={() => setPatternOpen(true)} data-testid="pattern-edit" />}
        </Space>
      }
      styles={{ body: open ? undefined : { display: 'none' } }}
    >
      {open ? (
        <>
          <p className="schedule-start">
            {t('common.label.rent_start_colon')} {rentStart ? formatDate(rentStart, 'DD.MM.YYYY HH:mm') : '—'}
            <span className="schedule-mode">{t('orders.schedule.by_schedule')}</span>
          </p>
          <MonthCalendar month={shownMonth} states={states} start={startDate} onMonth={setMonth} onPick={setPicked} />
        </>
      ) : null}
      <DayDetails
        date={picked}
        rows={picked ? byDate.get(picked) ?? [] : []}
        state={picked ? states.get(picked) ?? null : null}
        disabled={disabled}
        onToggle={toggle}
        onClose={() => setPicked(null)}
      />
      {confirmHolder}
      <PatternDialog open={patternOpen} orderId={orderId} weekday={weekday} rentStart={rentStart} onSave={actions.saveWeekday} onClose={() => setPatternOpen(false)} />
    </Card>
  );
}
