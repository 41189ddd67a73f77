import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { initI18n } from '../../../services/core/i18n/i18n';
import { OrderItemsCard } from '../components/layout/OrderItemsCard';
import { OrderSideColumn } from '../components/layout/OrderSideColumn';
import type { ProductBlock } from '../utils/orderLayout';

beforeAll(async () => {
  await initI18n();
});
afterEach(() => {
  cleanup();
  window.localStorage.clear();
});

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const ALL: Record<ProductBlock, boolean> = { inventories: true, unique_inventories: true, sets: true, services: true, sales: true };
const BLOCKS = Object.fromEntries(Object.keys(ALL).map((block) => [block, <input key={block} data-testid={`block-${block}`} />])) as Record<ProductBlock, JSX.Element>;

function Where() {
  return <span data-testid="where">{useLocation().pathname}</span>;
}

function renderCard(path: string, enabled: Record<ProductBlock, boolean>) {
  const card = (
    <>
      <OrderItemsCard
        settings={{ order_layout_left: { ordering_products: ['services', 'inventories'] } }}
        enabled={enabled}
        shown={{ ...ALL, sales: false }}
        counts={{ rentGroups: 2, saleGroups: 1, sets: 0, services: 4 }}
        blocks={BLOCKS}
      />
      <Where />
    </>
  );
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="/orders/:id" element={card}>
          {['groups', 'inventories', 'sets', 'services', 'sales'].map((tab) => <Route key={tab} path={tab} element={null} />)}
        </Route>
      </Routes>
    </MemoryRouter>,
  );
}

const displayed = () => [...document.querySelectorAll<HTMLElement>('.order-block')]
  .filter((wrapper) => wrapper.style.display !== 'none')
  .map((wrapper) => wrapper.dataset.block);

describe('order items card', () => {
  it('tabs are sub-routes with counts; the all tab keeps the tenant order; other blocks stay mounted', () => {
    renderCard('/orders/5', ALL);
    expect(screen.getByTestId('order-items-tab-all').textContent).toContain('7');
    expect(screen.getByTestId('order-items-tab-groups').textContent).toContain('2');
    expect(screen.getByTestId('order-items-tab-sales').textContent).toContain('1');
    expect(displayed()).toEqual(['services', 'inventories', 'unique_inventories', 'sets']);

    fireEvent.change(screen.getByTestId('block-services'), { target: { value: 'typed' } });
    fireEvent.click(screen.getByTestId('order-items-tab-groups'));
    expect(screen.getByTestId('where').textContent).toBe('/orders/5/groups');
    expect(displayed()).toEqual(['inventories']);

    fireEvent.click(screen.getByTestId('order-items-tab-all'));
    expect(screen.getByTestId('where').textContent).toBe('/orders/5');
    expect((screen.getByTestId('block-services') as HTMLInputElement).value).toBe('typed');
  });

  it('opens straight on a tab route; with two kinds on there are no tabs and every block shows', () => {
    renderCard('/orders/5/inventories', ALL);
    expect(displayed()).toEqual(['unique_inventories']);
    cleanup();
    renderCard('/orders/5/sets', { ...ALL, sets: false, services: false, sales: false });
    expect(screen.queryByTestId('order-items-tabs')).toBeNull();
    expect(displayed()).toEqual(['services', 'inventories', 'unique_inventories', 'sets']);
  });
});

describe('order side column', () => {
  const width = () => screen.getByTestId('order-side').style.width;

  it.each([['450', '450px'], ['junk', '300px'], ['5000', '600px']])('stored %s opens at %s', (stored, expected) => {
    window.localStorage.setItem('order-sidebar-width', stored);
    render(<OrderSideColumn>side</OrderSideColumn>);
    expect(width()).toBe(expected);
  });

  it('dragging the left edge resizes within bounds and remembers the width', () => {
    render(<OrderSideColumn>side</OrderSideColumn>);
    expect(width()).toBe('300px');
    fireEvent.mouseDown(screen.getByTestId('order-side-resizer'), { clientX: 1000 });
    act(() => void window.dispatchEvent(new MouseEvent('mousemove', { clientX: 880 })));
    expect(width()).toBe('420px');
    act(() => void window.dispatchEvent(new MouseEvent('mousemove', { clientX: 200 })));
    expect(width()).toBe('600px');
    act(() => void window.dispatchEvent(new MouseEvent('mousemove', { clientX: 1200 })));
    expect(width()).toBe('300px');
    act(() => void window.dispatchEvent(new MouseEvent('mousemove', { clientX: 950 })));
    act(() => void window.dispatchEvent(new MouseEvent('mouseup')));
    expect(window.localStorage.getItem('order-sidebar-width')).toBe('350');
    // Moving after the drag ended changes nothing.
    act(() => void window.dispatchEvent(new MouseEvent('mousemove', { clientX: 500 })));
    expect(width()).toBe('350px');
  });
});
