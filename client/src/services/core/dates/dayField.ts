import dayjs, { type Dayjs } from 'dayjs';

const DAY = /^\d{4}-\d{2}-\d{2}$/;

/**
 * Form item props for a date picker whose value stays a "YYYY-MM-DD" day in the form (as the API
 * takes it), shown in the picker's own pattern rather than the engine's native date input.
 */
export const dayFieldProps = {
  getValueProps: (value: unknown) => ({ value: typeof value === 'string' && DAY.test(value) ? dayjs(value) : null }),
  normalize: (value: Dayjs | null | undefined) => (value?.isValid() ? value.format('YYYY-MM-DD') : null),
};
