import { Button, Typography } from 'antd';
import dayjs from 'dayjs';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import type { Decimal } from '../../pricing/utils/decimal';
import { formatDecimal } from '../../pricing/utils/decimal';

interface Props {
  days: string[];
  ticked: string[];
  paid: ReadonlyMap<string, Decimal>;
  spread: ReadonlyMap<string, Decimal>;
  onToggle(day: string): void;
}

/** The rental's days to spread a penalty over; days already paid stay ticked. */
export function PenaltyDayCalendar({ days, ticked, paid, spread, onToggle }: Props) {
  const { t } = useTranslation();
  return (
    <div data-testid="penalty-days">
      <Typography.Text type="secondary">{t('orders.penalties.tap_to_add')}</Typography.Text>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 4, marginTop: 4 }}>
        {days.map((day) => {
          const on = ticked.includes(day) || paid.has(day);
          const amount = spread.get(day);
          return (
            <Button
              key={day}
              size="small"
              type={on ? 'primary' : 'default'}
              disabled={paid.has(day)}
              style={{ height: 'auto', minWidth: 64, padding: '2px 4px', lineHeight: 1.2 }}
              data-testid={`penalty-day-${day}`}
              onClick={() => onToggle(day)}
            >
              <div>{dayjs(day).format('DD.MM')}</div>
              <div style={{ fontSize: 11 }}>{on && amount !== undefined ? formatMoney(formatDecimal(amount, 2), '', '', 2) : '\u00a0'}</div>
            </Button>
          );
        })}
      </div>
    </div>
  );
}
