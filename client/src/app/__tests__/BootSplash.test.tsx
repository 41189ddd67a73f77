import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../services/core/i18n/i18n';
import { BootSplash } from '../components/BootSplash';

beforeAll(async () => {
  await initI18n();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

// antd's first render is slow on a busy machine.
describe('boot splash', () => {
  it('after 20 s not ready it offers a retry and a way to sign out', () => {
    vi.useFakeTimers();
    const onSignOut = vi.fn();
    render(<BootSplash ready={false} onSignOut={onSignOut} />);
    act(() => void vi.advanceTimersByTime(19_900));
    expect(screen.queryByText('Не удалось загрузить данные. Проверьте подключение к интернету.')).toBeNull();
    act(() => void vi.advanceTimersByTime(200));
    expect(screen.getByText('Не удалось загрузить данные. Проверьте подключение к интернету.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Повторить' })).toBeTruthy();
    act(() => screen.getByRole('button', { name: 'Выйти' }).click());
    expect(onSignOut).toHaveBeenCalledTimes(1);
  });

  it('fades out over a second once ready', () => {
    vi.useFakeTimers();
    const { rerender } = render(<BootSplash ready={false} onSignOut={() => {}} />);
    rerender(<BootSplash ready onSignOut={() => {}} />);
    expect(screen.getByTestId('boot-splash').className).toContain('boot-splash-hidden');
    act(() => void vi.advanceTimersByTime(1000));
    expect(screen.queryByTestId('boot-splash')).toBeNull();
  });
});
