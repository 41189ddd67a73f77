import { DatePicker } from 'antd';
import type { Dayjs } from 'dayjs';

export const MOMENT_FORMAT = 'YYYY-MM-DD HH:mm';

/** The moment of an action or inspection, to the minute, on the tenant's clock. */
export function MomentPicker({ value, placeholder, onChange, testId }: { value: Dayjs | null; placeholder: string; onChange(value: Dayjs | null): void; testId?: string }) {
  return (
    <DatePicker
      showTime={{ minuteStep: 1, format: 'HH:mm' }}
      format={MOMENT_FORMAT}
      value={value}
      placeholder={placeholder}
      onChange={(next) => onChange(next)}
      style={{ width: '100%' }}
      data-testid={testId}
    />
  );
}
