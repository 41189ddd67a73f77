import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PeriodPanel } from '../components/PeriodPanel';
import type { OrderFields } from '../types/OrderForm';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const context = vi.hoisted(() => ({ settings: {} as Record<string, unknown> }));
vi.mock('../../../app/context/AppContext', () => ({
  useAppContext: () => ({ settings: context.settings, constants: { RENTAL_POINTS: [{ id: 1, name: 'Центр' }], TARIF_TIME_PERIODS: [] } }),
}));

const fields: OrderFields = {
  client: null, rent_start: '2026-12-20T05:00:00.000Z', rent_end: '2026-12-22T05:00:00.000Z', rental_point: 1, rental_point_return: null,
  default_tarif_period: null, discount: null, penalty_disabled: false, penalty_step_duriation: '0', extra: {}, autorenewal: true,
};

function show(order: { rent_fact_start?: string | null; rent_fact_end?: string | null }, settings: Record<string, unknown> = {}) {
  context.settings = { order_autorenewal: true, ...settings };
  const onFlexOrder = vi.fn();
  render(
    <PeriodPanel order={order} fields={fields} flexOrder={false} disabled={false} onChange={() => {}} onAutorenewal={() => {}} onDefaultPeriod={() => {}} onFlexOrder={onFlexOrder} />,
  );
  const input = (testId: string) => (screen.getByTestId(testId).closest('.ant-picker')?.querySelector('input') ?? screen.getByTestId(testId)) as HTMLInputElement;
  return { input, onFlexOrder };
}

afterEach(cleanup);

describe('period panel', () => {
  it('autorenewal locks the end only until the order has come back', () => {
    expect(show({}).input('order-rent-end').disabled).toBe(true);
    cleanup();
    expect(show({ rent_fact_start: '2026-12-20T06:00:00.000Z', rent_fact_end: '2026-12-21T07:00:00.000Z' }).input('order-rent-end').disabled).toBe(false);
  });

  it('an issued order shows the actual start on request, read only, and the plan again', () => {
    const { input } = show({ rent_fact_start: '2026-12-20T06:00:00.000Z' });
    expect(screen.queryByTestId('order-rent-end-source')).toBeNull();
    expect(input('order-rent-start').value).toBe('20-12-2026 10:00');
    fireEvent.click(screen.getByTestId('order-rent-start-source'));
    expect(input('order-rent-start').value).toBe('20-12-2026 11:00');
    expect(input('order-rent-start').disabled).toBe(true);
    fireEvent.click(screen.getByText('orders.main.rent_source.to_plan'));
    expect(input('order-rent-start').value).toBe('20-12-2026 10:00');
  });

  it.each([
    [{ order_flex: true }, true],
    [{ order_flex: true, single_issue: true }, false],
    [{ order_flex: true, single_recievement: true }, false],
    [{}, false],
  ])('with %o the rental type switch is shown: %s', (settings, shown) => {
    const { onFlexOrder } = show({}, settings);
    expect(!!screen.queryByTestId('order-rental-type')).toBe(shown);
    if (shown) {
      fireEvent.click(screen.getByText('orders.main.type.flex'));
      expect(onFlexOrder).toHaveBeenCalledWith(true);
    }
  });
});
