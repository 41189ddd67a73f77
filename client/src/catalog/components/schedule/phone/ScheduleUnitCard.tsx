import { DownOutlined, PictureOutlined, RightOutlined } from '@ant-design/icons';
import { Tag } from 'antd';
import { memo, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { formatDate } from '../../../../services/core/formats/formatDate';
import type { InventoryState } from '../../../types/InventoryState';
import type { ScheduleUnit } from '../../../types/Schedule';
import { dayFractions } from '../../../utils/dayFractions';
import { bookingEnd, shownBookings } from '../../../utils/scheduleBookings';
import type { ScheduleDay } from '../../../utils/scheduleDays';
import type { SchedulePeriod } from '../../../utils/schedulePeriod';
import { ScheduleDayStrip } from './ScheduleDayStrip';

interface Props {
  unit: ScheduleUnit;
  period: SchedulePeriod;
  days: ScheduleDay[];
  state?: InventoryState;
  colorOf(status: number): string;
  statusName(status: number): string;
}

const SHORT_DAY = 'D MMM';

/** A unit on a phone: a folding card with its bookings as a day strip and one line each. */
export const ScheduleUnitCard = memo(function ScheduleUnitCard({ unit, period, days, state, colorOf, statusName }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [open, setOpen] = useState(false);
  const bookings = useMemo(() => shownBookings(unit.schedules), [unit.schedules]);
  // The strip is worked out only once the card is opened.
  const parts = useMemo(() => (open ? dayFractions(unit.schedules, period) : []), [open, unit.schedules, period]);
  return (
    <div className="schedule-card" style={{ borderLeftColor: state?.color ?? undefined }} data-testid="schedule-card" data-unit={unit.id}>
      <button type="button" className="schedule-card-head" aria-expanded={open} onClick={() => setOpen(!open)}>
        {unit.image ? <img className="schedule-card-picture" src={unit.image} alt="" /> : <PictureOutlined className="schedule-card-picture is-empty" />}
        <span className="schedule-card-title">
          <span className="schedule-card-name">{unit.name}</span>
          <span className="schedule-card-sub">{unit.car?.number || unit.unique_id}</span>
        </span>
        <span className="schedule-card-count">{t('catalog.schedule.rents', { count: bookings.length })}</span>
        {open ? <DownOutlined /> : <RightOutlined />}
      </button>
      {open && (
        <div className="schedule-card-body">
          <ScheduleDayStrip days={days} parts={parts} colorOf={colorOf} />
          {bookings.map((booking) => (
            <button key={booking.id} type="button" className="schedule-card-booking" onClick={() => navigate(`/orders/${booking.request_id}`)} data-testid="schedule-card-booking" data-request={booking.request_id}>
              <span className="schedule-card-client">{booking.client?.name || '—'}</span>
              <span className="schedule-card-dates">
                {formatDate(booking.rent_start, SHORT_DAY)} – {formatDate(bookingEnd(booking), SHORT_DAY)}
              </span>
              <Tag color={colorOf(booking.request_status)}>{statusName(booking.request_status)}</Tag>
            </button>
          ))}
        </div>
      )}
    </div>
  );
});
