import { DatePicker, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import { fromPickerValue, toPickerValue } from '../../utils/localMoments';

const FORMAT = 'DD-MM-YYYY HH:mm';
const TIME = { minuteStep: 5 as const, format: 'HH:mm' };

/** A line's own start and end; each side is locked once the line has gone out or come back. */
export function LinePeriodPicker({ start, end, startLocked, endLocked, onChange, testId = 'order-line-period' }: {
  start: string | null;
  end: string | null;
  startLocked: boolean;
  endLocked: boolean;
  onChange(edge: 'start_at' | 'end_at', moment: string): void;
  testId?: string;
}) {
  const { t } = useTranslation();
  return (
    <Space size={4} wrap data-testid={testId}>
      <DatePicker
        size="small"
        allowClear={false}
        showTime={TIME}
        format={FORMAT}
        placeholder={t('orders.main.rent_start')}
        disabled={startLocked}
        value={toPickerValue(start)}
        data-testid={`${testId}-start`}
        onChange={(value) => {
          const moment = fromPickerValue(value);
          if (moment) onChange('start_at', moment);
        }}
      />
      <DatePicker
        size="small"
        allowClear={false}
        showTime={TIME}
        format={FORMAT}
        placeholder={t('orders.main.rent_end')}
        disabled={endLocked}
        value={toPickerValue(end)}
        data-testid={`${testId}-end`}
        onChange={(value) => {
          const moment = fromPickerValue(value);
          if (moment) onChange('end_at', moment);
        }}
      />
    </Space>
  );
}
