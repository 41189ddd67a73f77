import { Button, Tag } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { HEADER_HEIGHT } from '../../constants/scheduleLayout';
import type { ScheduleBooking } from '../../types/Schedule';
import { bookingEnd } from '../../utils/scheduleBookings';

export interface HoveredBooking {
  booking: ScheduleBooking;
  /** Where it opens in the grid's content (below the bar). */
  x: number;
  y: number;
}

interface Props {
  hovered: HoveredBooking;
  color: string;
  statusName(status: number): string;
  onEnter(): void;
  onLeave(): void;
}

/** The details of a hovered bar, with a way to the order. */
export function BookingTooltip({ hovered: { booking, x, y }, color, statusName, onEnter, onLeave }: Props) {
  const { t } = useTranslation();
  return (
    <div className="schedule-tooltip" style={{ left: x, top: HEADER_HEIGHT + y }} onMouseEnter={onEnter} onMouseLeave={onLeave} data-testid="schedule-tooltip">
      <Tag color={color}>{statusName(booking.request_status)}</Tag>
      <dl>
        <dt>{t('catalog.schedule.client_name')}</dt>
        <dd>{booking.client?.name ?? '—'}</dd>
        <dt>{t('catalog.schedule.rent_start')}</dt>
        <dd>{formatDate(booking.rent_start)}</dd>
        <dt>{t('catalog.schedule.rent_end')}</dt>
        <dd>{formatDate(bookingEnd(booking))}</dd>
        <dt>{t('catalog.schedule.total')}</dt>
        <dd>{formatMoney(booking.rent_price_discount ?? 0)}</dd>
        {booking.deposits && booking.deposits.length > 0 && (
          <>
            <dt>{t('catalog.schedule.deposit')}</dt>
            <dd>
              {booking.deposits.map((deposit, i) => (
                <div key={i}>
                  {deposit.deposit} — {deposit.amount}
                </div>
              ))}
            </dd>
          </>
        )}
      </dl>
      <Button size="small" type="primary" onClick={() => window.open(`/orders/${booking.request_id}`, '_blank', 'noopener')}>
        {t('catalog.schedule.go')}
      </Button>
    </div>
  );
}
