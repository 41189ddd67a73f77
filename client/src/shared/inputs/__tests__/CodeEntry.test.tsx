import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { CodeEntry } from '../CodeEntry';
import { codeDigits, formatCountdown } from '../utils/codeDigits';

beforeAll(async () => {
  await initI18n();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const boxes = () => screen.getAllByRole('textbox') as HTMLInputElement[];

describe('code entry', () => {
  it('pasting "12 34-56" into an empty 6-digit entry fills every box in order and completes', async () => {
    const onComplete = vi.fn(async () => null);
    render(<CodeEntry length={6} onComplete={onComplete} />);
    await act(async () => {
      fireEvent.paste(boxes()[0], { clipboardData: { getData: () => '12 34-56' } });
    });
    expect(boxes().map((box) => box.value)).toEqual(['1', '2', '3', '4', '5', '6']);
    expect(onComplete).toHaveBeenCalledWith('123456');
  });

  it('accepts only digits, moves back on Backspace, and empties itself with the error when the check fails', async () => {
    const onComplete = vi.fn(async () => 'Invalid code');
    render(<CodeEntry length={4} onComplete={onComplete} />);
    fireEvent.change(boxes()[0], { target: { value: 'a' } });
    expect(boxes()[0].value).toBe('');
    fireEvent.change(boxes()[0], { target: { value: '1' } });
    fireEvent.keyDown(boxes()[1], { key: 'Backspace' });
    expect(boxes()[0].value).toBe('');
    for (const [i, d] of ['4', '3', '2', '1'].entries()) fireEvent.change(boxes()[i], { target: { value: d } });
    await act(async () => undefined);
    expect(onComplete).toHaveBeenCalledWith('4321');
    expect(screen.getByText('Invalid code')).toBeTruthy();
    expect(boxes().every((box) => box.value === '')).toBe(true);
    expect(document.activeElement).toBe(boxes()[0]);
  });

  it('offers resending only after the countdown', async () => {
    vi.useFakeTimers();
    const onResend = vi.fn();
    render(<CodeEntry length={4} onComplete={async () => null} onResend={onResend} resendAfterSeconds={60} />);
    expect(screen.queryByText('Отправить код повторно')).toBeNull();
    expect(screen.getByText('Повторная отправка через 01:00')).toBeTruthy();
    for (let i = 0; i < 60; i++) act(() => void vi.advanceTimersByTime(1000));
    act(() => void screen.getByText('Отправить код повторно').click());
    expect(onResend).toHaveBeenCalledTimes(1);
    expect(screen.getByText('Повторная отправка через 01:00')).toBeTruthy();
  });

  it('helpers: digits of a text and the countdown format', () => {
    expect(codeDigits('a1b2c3d4e5', 4)).toEqual(['1', '2', '3', '4']);
    expect(formatCountdown(61)).toBe('01:01');
    expect(formatCountdown(0)).toBe('00:00');
  });
});
