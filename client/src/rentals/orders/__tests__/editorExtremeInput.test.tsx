import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../types/Order';
import { fieldsFromOrder } from '../utils/orderFields';

vi.mock('../services/orderServices', () => ({ orderServices: () => ({ catalog: { timePeriods: async () => [] } }) }));

const { useEditorTotals } = await import('../hooks/useEditorTotals');
const { OrderTotalsPanel } = await import('../components/OrderTotalsPanel');
const { LineTariffCell } = await import('../components/LineTariffCell');
const { LinePrice, PriceFailureContext } = await import('../components/LinePrice');

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: '2026-01-01T00:00:00Z', rent_end: '9999-01-01T00:00:00Z', tax_percent: '0', paid_amount: '0' };
const first: OrderItem = {
  id: null, inventory: null, inventory_group: null, type: ItemKind.RENT, tarif: null, tarif_price: '2500', tarif_duration: '1 00:00:00', start_at: null, end_at: null,
};

/** The editor's line price field and totals over one working copy of a line, as the order screen wires them. */
function Editor() {
  const [line, setLine] = useState(first);
  const state = {
    order, fields: fieldsFromOrder(order), lines: { a: line }, discounts: [], services: {}, newServices: {}, weekday: null, schedule: [],
  } as unknown as Parameters<typeof useEditorTotals>[0];
  const totals = useEditorTotals(state, new Map());
  return (
    <PriceFailureContext.Provider value={totals.failure}>
      <LineTariffCell line={line} disabled={false} onChange={(changes) => setLine((current) => ({ ...current, ...changes }))} />
      <span data-testid="typed-price">{String(line.tarif_price)}</span>
      <span data-testid="line-amount"><LinePrice prices={totals.linePrices} lineKey="a" /></span>
      <OrderTotalsPanel totals={totals} order={order} />
    </PriceFailureContext.Provider>
  );
}

const typePrice = (text: string) => fireEvent.change(screen.getByTestId('order-line-price').querySelector('input') ?? screen.getByTestId('order-line-price'), { target: { value: text } });
const typeDuration = (text: string) => fireEvent.change(screen.getByTestId('order-line-duration'), { target: { value: text } });

describe('the order editor under extreme input', () => {
  it.each([
    ['a 30-digit price', () => typePrice('123456789012345678901234567890'), 'order-line-price-error'],
    ['a negative price', () => typePrice('-5'), 'order-line-price-error'],
    ['a duration it cannot read', () => typeDuration('ten days'), 'order-line-duration-error'],
  ])('%s: a message on the field, the edit kept, the screen still up', (_name, type, errorId) => {
    render(<Editor />);
    type();
    expect(screen.getByTestId(errorId)).toBeTruthy();
    expect(screen.getByTestId('order-totals')).toBeTruthy();
  });

  it('a price charged per millisecond for thousands of years: totals say so, the typed price stays', () => {
    render(<Editor />);
    typePrice('999999999999999');
    typeDuration('0 00:00:00.001');
    expect(screen.getByTestId('order-totals-error')).toBeTruthy();
    expect(screen.getByTestId('line-amount').querySelector('[data-testid="order-line-price-error"]')).toBeTruthy();
    expect(screen.getByTestId('typed-price').textContent).toBe('999999999999999');
    typePrice('2500');
    expect(screen.queryByTestId('order-totals-error')).toBeNull();
    expect(screen.queryByTestId('order-line-price-error')).toBeNull();
  });
});
