import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { ModalService } from '../../../shared/services/ModalService';
import { ReceiptPrinterSettingsForm } from '../components/ReceiptPrinterSettingsForm';
import { buildTestPage } from '../layouts/buildTestPage';
import { openReceiptPrinterSettings, RECEIPT_PRINTER_DIALOG_ID } from '../services/openReceiptPrinterSettings';

const stored = () => JSON.parse(localStorage.getItem('receipt-thermal') ?? '{}');

// antd's responsive parts ask for media queries, which jsdom lacks.
window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

// Rendering antd's selects is slow on a busy machine.
describe('receipt printer settings form', { timeout: 30000 }, () => {
  beforeEach(() => localStorage.clear());

  it('opens as one dialog however often it is asked for', () => {
    const modals = new ModalService();
    openReceiptPrinterSettings(modals);
    openReceiptPrinterSettings(modals);
    expect(modals.modals$.value.map((entry) => entry.descriptor.id)).toEqual([RECEIPT_PRINTER_DIALOG_ID]);
    expect(modals.modals$.value[0].descriptor.text).toBe('settings.printer.title');
  });

  it('stores the method, the code page with its ESC t number and a typed number at once', async () => {
    const printer = { list: vi.fn(async () => ['Receipts']), print: vi.fn(async () => null) };
    render(<ReceiptPrinterSettingsForm printer={printer} />);
    await act(async () => {});
    fireEvent.click(screen.getByLabelText('KZ-1048'));
    expect(stored()).toMatchObject({ codePage: 'kz1048', escT: 53 });
    expect(screen.getByDisplayValue('53')).toBeTruthy();
    fireEvent.change(screen.getByDisplayValue('53'), { target: { value: '4x7' } });
    expect(stored().escT).toBe(47);
    fireEvent.click(screen.getByLabelText('settings.printer.browser'));
    expect(localStorage.getItem('receipt-type')).toBe('printer');
    expect(screen.queryByTestId('printer-test')).toBeNull();
  });

  it('sends the test page to the chosen printer, and shows why it could not', async () => {
    const printer = { list: vi.fn(async () => { throw new Error('no spooler'); }), print: vi.fn(async () => null) };
    render(<ReceiptPrinterSettingsForm printer={printer} />);
    await act(async () => { fireEvent.click(screen.getByTestId('printer-test')); });
    expect(await screen.findByText('printer_not_selected')).toBeTruthy();

    localStorage.setItem('receipt-thermal', JSON.stringify({ name: 'Receipts' }));
    await act(async () => { fireEvent.click(screen.getByTestId('printer-test')); });
    expect(await screen.findByText('settings.printer.test_sent')).toBeTruthy();
    expect(printer.print).toHaveBeenCalledWith('Receipts', buildTestPage({ width: 48, codePage: 'cp866', escT: 17 }));
  });
});
