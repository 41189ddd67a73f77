import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import { SelectionDialog, type SelectionResult } from '../components/SelectionDialog';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const toasts = vi.hoisted(() => [] as string[]);
vi.mock('../../../shared/services/toast', () => ({
  toast: { success: (text: string) => toasts.push(`ok ${text}`), error: (text: string) => toasts.push(`error ${text}`) },
}));
vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string, values?: Record<string, unknown>) => (values?.barcode ? `${key} ${values.barcode}` : key) }) }));

const line = (id: number, unique: string): OrderItem => ({
  id, inventory: { id: 100 + id, name: `Unit ${id}`, unique_id: unique }, inventory_group: 1, type: ItemKind.RENT,
  tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null,
});

afterEach(() => {
  cleanup();
  toasts.length = 0;
});

function show() {
  const done = vi.fn<(result: SelectionResult | null) => void>();
  render(<SelectionDialog request={{ action: 'issue', title: 'Rent out', lines: [line(1, 'AA11'), line(2, 'BB22')], selectable: (entry) => entry.id === 1 }} onDone={done} />);
  const submit = () => screen.getByTestId('action-selection-submit') as HTMLButtonElement;
  // A scanner types the whole code and Enter at once.
  const scan = (code: string) => act(() => [...code, 'Enter'].forEach((key) => window.dispatchEvent(new KeyboardEvent('keydown', { key }))));
  return { done, submit, scan };
}

describe('the selection dialog', () => {
  it('cannot be sent while nothing is ticked, and sends the ticked lines', () => {
    const { done, submit } = show();
    expect(submit().disabled).toBe(true);
    const all = screen.getByTestId('action-selection-all');
    fireEvent.click(all.tagName === 'INPUT' ? all : all.querySelector('input')!);
    expect(submit().disabled).toBe(false);
    fireEvent.click(submit());
    expect(done).toHaveBeenCalledWith({ ids: [1], extras: { comment: '', photos: [], moment: null } });
  });

  it('ticks a scanned unit that can be chosen and reports any other code', () => {
    const { submit, scan } = show();
    scan('BB22');
    scan('AA11');
    expect(toasts).toEqual(['error orders.inventories.barcode_not_found BB22', 'ok orders.inventories.barcode_added AA11']);
    expect(submit().disabled).toBe(false);
  });
});
