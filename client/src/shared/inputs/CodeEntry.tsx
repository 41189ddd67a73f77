import { Button, Space, Typography } from 'antd';
import { useEffect, useRef, useState, type ClipboardEvent, type KeyboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { codeDigits, formatCountdown } from './utils/codeDigits';

interface Props {
  length?: number;
  /** Checks a complete code; resolves to an error text, or nothing when it passed. */
  onComplete(code: string): Promise<string | null | undefined | void>;
  onResend?(): Promise<unknown> | void;
  resendAfterSeconds?: number;
  /** Without it a confirm button submits the filled code. */
  autoComplete?: boolean;
}

/** A row of one-digit boxes for a one-time code. */
export function CodeEntry({ length = 4, onComplete, onResend, resendAfterSeconds = 60, autoComplete = true }: Props) {
  const { t } = useTranslation();
  const [digits, setDigits] = useState<string[]>(() => Array(length).fill(''));
  const [error, setError] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const [countdown, setCountdown] = useState(resendAfterSeconds);
  const boxes = useRef<Array<HTMLInputElement | null>>([]);

  useEffect(() => {
    if (countdown <= 0) return;
    const timer = setTimeout(() => setCountdown((value) => value - 1), 1000);
    return () => clearTimeout(timer);
  }, [countdown]);

  useEffect(() => boxes.current[0]?.focus(), []);

  const check = async (code: string) => {
    setChecking(true);
    try {
      const failure = await onComplete(code);
      if (failure) {
        setError(failure);
        setDigits(Array(length).fill(''));
        boxes.current[0]?.focus();
      }
    } finally {
      setChecking(false);
    }
  };

  const update = (next: string[]) => {
    setDigits(next);
    if (error) setError(null);
    if (autoComplete && next.every(Boolean)) void check(next.join(''));
  };

  const onChange = (index: number, value: string) => {
    const typed = codeDigits(value, length);
    if (!typed.length) {
      const next = [...digits];
      next[index] = '';
      update(next);
      return;
    }
    const next = [...digits];
    let position = index;
    for (const digit of typed) {
      if (position >= length) break;
      next[position++] = digit;
    }
    update(next);
    boxes.current[Math.min(position, length - 1)]?.focus();
  };

  const onKeyDown = (index: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Backspace' && !digits[index] && index > 0) {
      event.preventDefault();
      const next = [...digits];
      next[index - 1] = '';
      update(next);
      boxes.current[index - 1]?.focus();
    }
  };

  const onPaste = (index: number, event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    const pasted = codeDigits(event.clipboardData.getData('text'), length - index);
    if (!pasted.length) return;
    const next = [...digits];
    pasted.forEach((digit, offset) => (next[index + offset] = digit));
    update(next);
    boxes.current[Math.min(index + pasted.length, length - 1)]?.focus();
  };

  const resend = async () => {
    setCountdown(resendAfterSeconds);
    setError(null);
    await onResend?.();
  };

  return (
    <Space direction="vertical" align="center" className={`code-entry${error ? ' code-entry-error' : ''}`}>
      <div className="code-entry-boxes" role="group" aria-label={t('common.pin.code')}>
        {digits.map((digit, index) => (
          <input
            key={index}
            ref={(element) => (boxes.current[index] = element)}
            className="code-entry-box"
            inputMode="numeric"
            autoComplete={index === 0 ? 'one-time-code' : 'off'}
            aria-label={`${t('common.pin.digit')} ${index + 1}`}
            value={digit}
            readOnly={checking}
            onChange={(event) => onChange(index, event.target.value)}
            onKeyDown={(event) => onKeyDown(index, event)}
            onPaste={(event) => onPaste(index, event)}
          />
        ))}
      </div>
      {error && (
        <Typography.Text type="danger" className="code-entry-message">
          {error}
        </Typography.Text>
      )}
      {!autoComplete && (
        <Button type="primary" disabled={!digits.every(Boolean) || !!error} loading={checking} onClick={() => check(digits.join(''))}>
          {t('common.pin.confirm')}
        </Button>
      )}
      {onResend &&
        (countdown > 0 ? (
          <Typography.Text type="secondary" className="code-entry-countdown">
            {t('common.pin.resend_in', { time: formatCountdown(countdown) })}
          </Typography.Text>
        ) : (
          <Button type="link" onClick={resend} className="code-entry-resend">
            {t('common.pin.resend')}
          </Button>
        ))}
    </Space>
  );
}
