import { Input, InputNumber, Typography } from 'antd';
import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { amountProblem, durationProblem } from '../../pricing';

const PROBLEM_TEXT = {
  invalid: 'orders.errors.amount_invalid',
  negative: 'orders.errors.amount_negative',
  range: 'orders.errors.amount_out_of_range',
} as const;

type Problem = keyof typeof PROBLEM_TEXT;

function FieldMessage({ problem, testId }: { problem: Problem | null; testId?: string }) {
  const { t } = useTranslation();
  if (!problem) return null;
  return (
    <Typography.Text type="danger" style={{ fontSize: 12, display: 'block' }} data-testid={testId ? `${testId}-error` : undefined}>
      {t(PROBLEM_TEXT[problem])}
    </Typography.Text>
  );
}

interface FieldProps {
  value: unknown;
  disabled?: boolean;
  style?: CSSProperties;
  placeholder?: string;
  title?: string;
  'data-testid'?: string;
  onChange(text: string): void;
}

/**
 * A money field of an order line. The amount stays the text typed (never a binary number), and
 * one that cannot be priced is marked on the field while the typed text is kept.
 */
export function AmountInput({ value, disabled, style, onChange, ...rest }: FieldProps) {
  const text = value === null || value === undefined ? '' : String(value);
  const problem = amountProblem(text);
  return (
    <span>
      <InputNumber<string>
        size="small"
        stringMode
        style={style}
        disabled={disabled}
        status={problem ? 'error' : undefined}
        value={text === '' ? null : text}
        data-testid={rest['data-testid']}
        onChange={(typed) => onChange(typed === null || typed === '' ? '0' : typed)}
      />
      <FieldMessage problem={problem} testId={rest['data-testid']} />
    </span>
  );
}

/** A tariff duration field ("dd hh:mm:ss"), marked when it cannot be read. */
export function DurationInput({ value, disabled, style, placeholder, title, onChange, ...rest }: FieldProps) {
  const text = value === null || value === undefined ? '' : String(value);
  const problem = durationProblem(text);
  return (
    <span>
      <Input
        size="small"
        style={style}
        disabled={disabled}
        title={title}
        placeholder={placeholder}
        status={problem ? 'error' : undefined}
        value={text}
        data-testid={rest['data-testid']}
        onChange={(event) => onChange(event.target.value)}
      />
      <FieldMessage problem={problem} testId={rest['data-testid']} />
    </span>
  );
}
