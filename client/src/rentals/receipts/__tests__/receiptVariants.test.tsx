import { render, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { ReceiptMonospace } from '../components/ReceiptMonospace';
import { ReceiptPaper } from '../components/ReceiptPaper';
import { order, texts } from './fixtures/order';

const lines = (container: HTMLElement) => Array.from(container.querySelectorAll('.receipt-line'), (line) => line.textContent);

const details = [
  '[rental_pont]: Абая 10',
  '[address]: ',
  '[date]: 01-03-2026, 09:30',
  '[cashier]: Айгүл',
  '[client]: Иван',
  '[phone_number]: +7 701 000 00 00',
  '[return_period]: 02-03-2026, 10:30',
];
const comments = ['[comments]', 'Шлем & замок\nвернуть\nчистым'];

describe('receipt shown on screen', () => {
  it('the monospace variant keeps empty details, the QR and the printer money format', async () => {
    const { container, unmount } = render(<ReceiptMonospace data={order} texts={texts} />);
    expect(container.firstElementChild?.getAttribute('id')).toBe('capture');
    expect(lines(container)).toEqual([
      '[talon] 12345',
      '[not_lose_check]!',
      ...details,
      '1) Набор x 1₸ 5 000.00',
      '- Велосипед #1',
      '2) Велосипед x 2₸ 12 000.50',
      '3) Доставка x 1₸ 0.00',
      '[total] ₸ 17 000.50',
      '[paid] ₸ 0.00',
      ...comments,
      '[good_relax]!',
      'https://tovu.cloud',
    ]);
    expect(container.querySelector('[style*="width: 96px"]')).not.toBeNull();
    // The QR picture is drawn asynchronously; wait for it so it never lands after the test.
    await waitFor(() => expect(container.querySelector('img[src^="data:image/png"]')).not.toBeNull());
    unmount();
  });

  it('the paper variant has no QR, sums up with "total" and "payed" in the tenant money format, and leaves a foot when printed', () => {
    const { container, rerender } = render(<ReceiptPaper data={order} texts={texts} />);
    expect(lines(container)).toEqual([
      '[talon] 12345',
      '[not_lose_check]!',
      ...details,
      '1) Набор x 15 000 ₸',
      '- Велосипед #1',
      '2) Велосипед x 212 001 ₸',
      '3) Доставка x 10 ₸',
      '[total]: 17 001 ₸',
      '[payed]: 0 ₸',
      ...comments,
      '[good_relax]!',
      'https://tovu.cloud',
    ]);
    expect(container.querySelector('img')).toBeNull();
    const capture = () => (container.firstElementChild as HTMLElement).style;
    expect([capture().width, capture().padding]).toEqual(['288px', '4px']);
    rerender(<ReceiptPaper data={order} texts={texts} printing />);
    expect(capture().paddingBottom).toBe('64px');
  });
});
