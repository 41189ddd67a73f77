import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { InventorySet } from '../../../catalog/sets';
import { initI18n } from '../../../services/core/i18n/i18n';
import type { OrderItem, OrderItemUnit } from '../../orders/types/Order';
import { SetChoiceDialog } from '../components/SetChoiceDialog';
import type { SetUnitLookup } from '../services/setUnitLookup';

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

// antd's responsive parts ask for media queries, which jsdom lacks.
window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const SET: InventorySet = {
  id: 5, name: 'Camera kit', category: 1, unique_id: 'K1', static: true,
  items: [
    { id: 1, group_id: 10, group_name: 'Camera', count: 1, required: true, alternative: null },
    { id: 2, group_id: 20, group_name: 'Lens', count: 1, required: true, alternative: null },
  ],
  prices: [{ id: 70, name: 'Day', period: 1, period_id: 1, time: 86400, price: '1500', cells: [{ id: 701, inventory_set: 1, price: '1000' }, { id: 702, inventory_set: 2, price: '200' }] }],
};

const UNITS: OrderItemUnit[] = [
  { id: 101, name: 'Canon R5', unique_id: 'C-101', group: 10 },
  { id: 201, name: 'RF 50', unique_id: 'L-201', group: 20 },
  { id: 301, name: 'Tripod', unique_id: 'T-301', group: 30 },
];

const lookup: SetUnitLookup = {
  search: async () => ({ count: 2, next: null, results: UNITS.slice(0, 2) }),
  byBarcode: async (_query, code) => UNITS.find((unit) => unit.unique_id === code) ?? null,
};

function open(onApply = vi.fn()) {
  render(
    <SetChoiceDialog
      set={SET}
      setGroup="abcdefgh"
      current={{}}
      defaultPeriod={1}
      order={{ rent_start: '2026-12-20T05:00:00Z', rent_end: '2026-12-21T05:00:00Z' }}
      query={{ filterKey: 'filter_7', rentalPoint: 1, startAt: null, endAt: null }}
      excluded={[]}
      taken={() => false}
      lookup={lookup}
      onApply={onApply}
      onClose={() => undefined}
    />,
  );
  return onApply;
}

const scan = (code: string) => {
  const input = screen.getByTestId('set-choice-barcode');
  fireEvent.change(input, { target: { value: code } });
  fireEvent.keyDown(input, { key: 'Enter', code: 'Enter', keyCode: 13, charCode: 13 });
};

describe('set-choice dialog', () => {
  it('refuses a unit of a product outside the set and fills nothing', async () => {
    open();
    scan('T-301');
    expect(await screen.findByText('Единицу Tripod #T-301 нельзя добавить в комплект')).toBeTruthy();
    expect(within(screen.getByTestId('set-slot-1:0')).queryByText(/Tripod/)).toBeNull();
    expect(within(screen.getByTestId('set-slot-2:0')).queryByText(/Tripod/)).toBeNull();
  });

  it('says when a barcode finds nothing', async () => {
    open();
    scan('NOPE');
    expect(await screen.findByText('Единица с таким штрихкодом не найдена')).toBeTruthy();
  });

  it('accepts units by barcode and from the list into their members and applies priced lines', async () => {
    const onApply = open();
    scan('C-101');
    await waitFor(() => expect(screen.getByTestId('set-slot-1:0').textContent).toContain('Canon R5 #C-101'));
    fireEvent.click(await screen.findByTestId('set-choice-add-201'));
    expect(screen.getByTestId('set-slot-2:0').textContent).toContain('RF 50 #L-201');
    fireEvent.click(screen.getByTestId('set-choice-apply'));
    const lines = onApply.mock.calls[0][0] as Record<string, OrderItem>;
    expect(Object.keys(lines).sort()).toEqual(['abcdefgh-101', 'abcdefgh-201']);
    expect(lines['abcdefgh-101']).toMatchObject({ set: 5, set_group: 'abcdefgh', tarif: 701, tarif_price: '1250.00', tarif_duration: '1 00:00:00' });
    expect(lines['abcdefgh-201']).toMatchObject({ tarif: 702, tarif_price: '250.00' });
  });
});
