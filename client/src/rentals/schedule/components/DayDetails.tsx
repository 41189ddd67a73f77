import { Button, Descriptions, Empty, List, Modal, Tag } from 'antd';
import dayjs from 'dayjs';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import type { PaymentScheduleDay } from '../types/Schedule';
import { daySums, money, type DayState } from '../utils/dayStates';

const STATE_LABEL: Partial<Record<DayState, string>> = {
  weekend: 'orders.schedule.is_weekend',
  partial: 'orders.schedule.partial',
  future: 'orders.schedule.not_paid',
  pending: 'orders.schedule.not_paid',
  overdue: 'orders.schedule.not_paid',
};

/** The sums and allocations of one date, with the switch between a day off and a working day. */
export function DayDetails({ date, rows, state, disabled, onToggle, onClose }: {
  date: string | null;
  rows: PaymentScheduleDay[];
  state: DayState | null;
  disabled: boolean;
  onToggle(row: PaymentScheduleDay, weekend: boolean): void;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const sums = daySums(rows);
  const rentRow = rows.find((row) => row.request_penalty == null) ?? null;
  const allocations = rows.flatMap((row) => (row.transactions ?? []).map((link) => ({ ...link, penalty: row.request_penalty != null })));
  const label = state ? STATE_LABEL[state] : undefined;
  return (
    <Modal open={date !== null} title={t('orders.schedule.payment_sums')} onCancel={onClose} footer={null} destroyOnHidden>
      {date ? (
        <div data-testid="schedule-day-details">
          <p>
            <strong>{dayjs(date).format('DD.MM.YYYY')}</strong> {label ? <Tag data-testid="schedule-day-state">{t(label)}</Tag> : null}
          </p>
          <Descriptions size="small" column={1} colon={false}>
            <Descriptions.Item label={t('orders.schedule.schedule_sum_colon')}>{formatMoney(sums.due)}</Descriptions.Item>
            <Descriptions.Item label={t('orders.schedule.paid_day_colon')}>{formatMoney(sums.paid)}</Descriptions.Item>
            {sums.penaltyDue > 0 ? <Descriptions.Item label={t('orders.schedule.penalty_colon')}>{formatMoney(sums.penaltyDue)}</Descriptions.Item> : null}
            {sums.penaltyDue > 0 ? <Descriptions.Item label={t('orders.schedule.paid_penalty_colon')}>{formatMoney(sums.penaltyPaid)}</Descriptions.Item> : null}
          </Descriptions>
          {allocations.length ? (
            <List
              size="small"
              dataSource={allocations}
              footer={allocations.length > 1 ? `${t('orders.schedule.payments_total')} ${formatMoney(allocations.reduce((sum, link) => sum + money(link.amount), 0))}` : null}
              renderItem={(link) => <List.Item key={link.id}>#{link.transaction} · {formatMoney(link.amount)}</List.Item>}
            />
          ) : (
            <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description={t('orders.schedule.no_payments')} />
          )}
          {rentRow && !disabled ? (
            <Button block data-testid="schedule-toggle-day" onClick={() => onToggle(rentRow, !rentRow.weekend)}>
              {t(rentRow.weekend ? 'orders.schedule.make_workday' : 'orders.schedule.make_weekend')}
            </Button>
          ) : null}
        </div>
      ) : null}
    </Modal>
  );
}
