import dayjs, { type Dayjs } from 'dayjs';

/** A date picker field that keeps its value as "YYYY-MM-DD" text in the form. */
export const dateItemProps = {
  getValueProps: (value: unknown) => ({ value: value ? dayjs(String(value)) : null }),
  normalize: (value: Dayjs | null) => (value ? value.format('YYYY-MM-DD') : null),
};
