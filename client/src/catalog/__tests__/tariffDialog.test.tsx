import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const post = vi.fn();
vi.mock('../services/catalogServices', () => ({ catalog: () => ({ tariffs: { post, patch: post } }) }));
vi.mock('../components/forms/PeriodPicker', () => ({ PeriodPicker: () => null }));

const { TariffDialog } = await import('../components/tariffs/TariffDialog');

afterEach(cleanup);

describe('tariff dialog', () => {
  it('a tariff that fails its rules shows the fields and sends nothing, without an unhandled rejection', async () => {
    const unhandled = vi.fn();
    process.on('unhandledRejection', unhandled);
    const onClose = vi.fn();
    render(<TariffDialog tariff={null} owner={{ kind: 'group', id: 5, saleable: false } as never} onClose={onClose} />);
    await act(async () => fireEvent.click(screen.getAllByRole('button').find((button) => button.className.includes('ant-btn-primary'))!));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(document.querySelectorAll('.ant-form-item-explain-error').length).toBeGreaterThan(0);
    expect([post.mock.calls.length, onClose.mock.calls.length]).toEqual([0, 0]);
    expect(unhandled).not.toHaveBeenCalled();
    process.off('unhandledRejection', unhandled);
  });
});
