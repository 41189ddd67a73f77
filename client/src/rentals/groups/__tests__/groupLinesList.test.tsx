import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ItemKind, OrderStatus, type OrderItem } from '../../orders/types/Order';
import { GroupLinesList } from '../components/GroupLinesList';

// The row's own editor reads tariffs from the service; the window only decides which rows exist.
vi.mock('../components/GroupLineRow', () => ({ GroupLineRow: ({ lineKey }: { lineKey: string }) => <div data-testid="row">{lineKey}</div> }));

afterEach(cleanup);

// jsdom lays nothing out: the window reports the size a browser gives it.
Object.defineProperty(HTMLElement.prototype, 'clientHeight', { configurable: true, get: () => 320 });
Object.defineProperty(HTMLElement.prototype, 'clientWidth', { configurable: true, get: () => 600 });

const linesOf = (count: number) => {
  const keys = Array.from({ length: count }, (_, index) => `key_${index}`);
  const lines = Object.fromEntries(keys.map((key) => [key, { id: null, inventory: null, inventory_group: 10, type: ItemKind.RENT, tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null } as OrderItem]));
  return { keys, lines };
};

const editor = {
  status: OrderStatus.REQUEST, clashes: new Map(), prices: {}, orderStart: null, orderEnd: null, flexOrder: false, reservation: true, disabled: false,
  groupName: () => undefined, onRemove: () => undefined, onLineChange: () => undefined, onLinePeriod: () => undefined, onReplaceUnit: () => undefined, onReplaceTariff: () => undefined,
};

describe("a product's lines", () => {
  it.each([
    ['99 lines are all drawn', 99, (rows: number) => rows === 99],
    ['from 100 on only the rows of the 320 px window are', 100, (rows: number) => rows > 0 && rows <= 6],
    ['and so for a thousand', 1000, (rows: number) => rows > 0 && rows <= 6],
  ])('%s', (_case, count, drawn) => {
    render(<GroupLinesList {...linesOf(count)} {...editor} />);
    expect(drawn(screen.queryAllByTestId('row').length)).toBe(true);
  });
});
