import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { BehaviorSubject, of } from 'rxjs';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { OrderStatus, PaymentStatus, type Order } from '../types/Order';

// The screen reads the tenant through the application context and the service through the
// order services; both are replaced by small fakes that record what the screen asks for.
const context = vi.hoisted(() => ({
  value: {} as Record<string, unknown>,
  connected: new Set<string>(),
  setTables: (_value: Record<string, unknown>) => undefined as void,
}));
const service = vi.hoisted(() => ({ queries: [] as Record<string, unknown>[], orders: [] as unknown[] }));

vi.mock('../../../app/context/AppContext', () => ({ useAppContext: () => context.value }));
vi.mock('../../../services/core/settings/utils/moduleChecks', () => ({
  isConnected: (_modules: unknown, _connections: unknown, slug: string) => context.connected.has(slug),
}));
vi.mock('../../../services/core', () => {
  const tables = new BehaviorSubject<Record<string, unknown>>({});
  context.setTables = (value) => tables.next(value);
  const services = {
    settings: { tableConfig$: tables, patchTableConfig: vi.fn(async () => ({})), createTableConfig: vi.fn(async () => ({})) },
    users: { users$: new BehaviorSubject({ count: 0, next: null, results: [] }) },
  };
  return { core: () => services };
});
vi.mock('../services/orderServices', () => {
  const services = {
    orders: {
      list: async (query: Record<string, unknown>) => {
        service.queries.push(query);
        return { count: service.orders.length, next: null, results: service.orders };
      },
      getAmount: async () => ({ price_sum: 0, price_discount_sum: 0, tax_amount_sum: 0, paid_amount_sum: 0, debt_amount_sum: 0, deposit_total_sum: 0, deposit_due_sum: 0 }),
      getCount: async () => ({ all: 3, request: 0, reserve: 0, inrent: 1, completed: 0, cancelled: 0, debtor: 0, exceed: 0, deleted: 0 }),
    },
    agents: { agents$: of([]) },
  };
  return { orderServices: () => services };
});

const { default: OrderListScreen } = await import('../components/OrderListScreen');
const { OrderCard } = await import('../components/OrderCard');

beforeAll(async () => {
  await initI18n();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const CONTRACT = { name: 'contract', label: 'Договор', type: 'string', filter: true, table: true };
const INSURED = { name: 'insured', label: 'Страховка', type: 'boolean' };

function tenant(settings: Record<string, unknown> = {}) {
  context.value = {
    settings: { order_client: true, custom_fields: { order: [CONTRACT, INSURED] }, ...settings },
    profile: { is_superuser: true, points: [1] },
    tenant: { id: 1, name: 'Demo', created_at: '2024-02-29T20:00:00Z' },
    constants: { RENTAL_POINTS: [{ id: 1, name: 'Центр' }, { id: 2, name: 'Аэропорт' }, { id: 3, name: 'Закрыт', deleted: true }] },
    isMobile: false,
    access: { hasModelPerm: () => true, hasTypePerm: () => true, hasPerm: () => true },
    integrationMap: {},
    integrationConnectionMap: {},
  };
}

const order = (patch: Partial<Order>): Order => ({
  id: 1, status: OrderStatus.INRENT, client: { id: 5, name: 'Айгерим', phone: null }, rent_start: '2026-12-20T05:00:00Z', rent_end: '2026-12-22T05:00:00Z',
  price_discount: '10000', paid_amount: '12500', payment_status: PaymentStatus.PAID, ...patch,
});

function Location() {
  const location = useLocation();
  return <div data-testid="location">{location.pathname + location.search}</div>;
}

function renderList(entry: string) {
  return render(
    <MemoryRouter initialEntries={[entry]}>
      <Routes>
        <Route path="/orders/:tab" element={<><OrderListScreen /><Location /></>} />
      </Routes>
    </MemoryRouter>,
  );
}

const lastQuery = () => service.queries[service.queries.length - 1];
const RANGE = 'start_at=2026-12-01&end_at=2026-12-31';

async function choose(testId: string, option: string) {
  const select = screen.getByTestId(testId).closest('.ant-select') ?? screen.getByTestId(testId);
  fireEvent.mouseDown(select.querySelector('.ant-select-selector')!);
  fireEvent.click(await screen.findByTitle(option));
}

beforeEach(() => {
  service.queries = [];
  service.orders = [];
  context.connected = new Set();
  context.setTables({});
  localStorage.clear();
  tenant();
});

describe('order list filters', () => {
  it('rental point, delivery and a custom field reach the request and start again on page 1', async () => {
    context.connected = new Set(['delivery']);
    renderList(`/orders/all?${RANGE}&page=3`);
    await waitFor(() => expect(lastQuery()).toMatchObject({ page: 3 }));

    await choose('order-filter-point', 'Аэропорт');
    await waitFor(() => expect(lastQuery()).toMatchObject({ page: 1, rental_point: '2' }));
    expect(screen.queryByTitle('Закрыт')).toBeNull();

    await choose('order-filter-delivery', 'С доставкой');
    await waitFor(() => expect(lastQuery()).toMatchObject({ has_delivery: '1', rental_point: '2' }));

    const contract = within(screen.getByTestId('order-filter-extra-contract').closest('.ant-input-search')!).getByRole('searchbox');
    fireEvent.change(contract, { target: { value: 'K-77' } });
    fireEvent.keyDown(contract, { key: 'Enter', code: 'Enter', keyCode: 13 });
    await waitFor(() => expect(lastQuery()).toMatchObject({ extra__contract: 'K-77', start_at: '2026-12-01', end_at: '2026-12-31' }));
    // A field that is not marked as a filter is offered nowhere and sent never.
    expect(screen.queryByTestId('order-filter-extra-insured')).toBeNull();
    expect(screen.getByTestId('location').textContent).toContain('extra__contract=K-77');
  });

  it('without the delivery module there is no delivery filter and a stale one is not sent', async () => {
    renderList(`/orders/all?${RANGE}&has_delivery=1&extra__insured=true`);
    await waitFor(() => expect(service.queries.length).toBeGreaterThan(0));
    expect(screen.queryByTestId('order-filter-delivery')).toBeNull();
    expect(lastQuery()).not.toHaveProperty('has_delivery');
    expect(lastQuery()).not.toHaveProperty('extra__insured');
  });

  it('a range preset fills both days', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-15T12:00:00Z'));
    renderList(`/orders/all?${RANGE}`);
    const input = screen.getByTestId('order-filter-range').querySelector('input')!;
    fireEvent.mouseDown(input);
    fireEvent.focus(input);
    fireEvent.click(input);
    fireEvent.click(await screen.findByText('За прошлый месяц'));
    await waitFor(() => expect(lastQuery()).toMatchObject({ start_at: '2026-11-01', end_at: '2026-11-30' }));
    expect(screen.getByText('За всё время')).toBeTruthy();
  });

  it('switching tabs starts on page 1 with the new tab\'s own ordering', async () => {
    localStorage.setItem('order-list-ordering:/orders/inrent', '-debt');
    renderList(`/orders/all?${RANGE}&page=3&ordering=price_discount&search=Canon`);
    await waitFor(() => expect(lastQuery()).toMatchObject({ page: 3, ordering: 'price_discount' }));
    fireEvent.click(await screen.findByTestId('order-tab-inrent'));
    await waitFor(() => expect(lastQuery()).toMatchObject({ page: 1, ordering: '-debt', status: 2, search: 'Canon' }));
  });
});

describe('barcode on the list', () => {
  const scan = (code: string) => {
    for (const key of [...code, 'Enter']) fireEvent.keyDown(window, { key });
  };

  it('an order code opens the order; any other code is refused', async () => {
    renderList(`/orders/all?${RANGE}`);
    scan('C-101');
    expect(await screen.findByText('Штрихкод C-101 не является арендой')).toBeTruthy();
    scan('order:17');
    await waitFor(() => expect(screen.getByTestId('location').textContent).toBe('/orders/17'));
  });

  it('a list in a background tab leaves the scan to the tab in front', async () => {
    render(
      <div hidden>
        <MemoryRouter initialEntries={[`/orders/all?${RANGE}`]}>
          <Routes>
            <Route path="/orders/:tab" element={<><OrderListScreen /><Location /></>} />
          </Routes>
        </MemoryRouter>
      </div>,
    );
    await waitFor(() => expect(service.queries.length).toBeGreaterThan(0));
    scan('order:17');
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.getByTestId('location').textContent).toBe(`/orders/all?${RANGE}`);
  });
});

describe('order table', () => {
  it('custom field columns, overpayment only when chosen, rows expanded when the tenant wants it', async () => {
    service.orders = [
      order({ id: 1, extra: { contract: 'K-1', insured: true }, inventories: [{ id: 11, inventory_name: 'Canon R5', inventory_unique_id: 'C-1' }], services: [{ id: 21, service: 'Доставка', worker: 'Ерлан' }] }),
      order({ id: 2, extra: {} }),
    ];
    tenant({ order_table_expanded: true });
    renderList(`/orders/all?${RANGE}`);
    const table = await screen.findByTestId('order-table');
    await waitFor(() => expect(within(table).getByText('K-1')).toBeTruthy());
    expect(within(table).getByText('Да')).toBeTruthy();
    expect(within(table).queryByText('Переплата')).toBeNull();
    const expanded = screen.getByTestId('order-expanded-1');
    expect(expanded.textContent).toContain('Canon R5 # C-1');
    expect(expanded.textContent).toContain('Доставка · Ерлан');
    expect(screen.queryByTestId('order-expanded-2')).toBeNull();
    cleanup();

    context.setTables({ 'orders.list': [{ key: 'id', active: true }, { key: 'overpayment', active: true }] });
    tenant();
    renderList(`/orders/all?${RANGE}`);
    const configured = await screen.findByTestId('order-table');
    await waitFor(() => expect(within(configured).getByText('Переплата')).toBeTruthy());
    expect(within(configured).queryByTestId('order-expanded-1')).toBeNull();
  });
});

describe('order card', () => {
  const NOW = new Date('2026-12-21T06:00:00Z');
  const card = (patch: Partial<Order>, onOpen = vi.fn()) => {
    render(<MemoryRouter><OrderCard order={order(patch)} onOpen={onOpen} /></MemoryRouter>);
    return onOpen;
  };

  it.each([
    [OrderStatus.RESERVED, '2026-12-20T05:00:00Z', true],
    [OrderStatus.RESERVED, '2026-12-22T05:00:00Z', false],
    [OrderStatus.INRENT, '2026-12-20T05:00:00Z', false],
  ])('status %s starting %s: red start mark %s', (status, start, late) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
    card({ status, rent_start: start });
    expect(!!screen.queryByTestId('order-card-late')).toBe(late);
    expect(screen.getByTestId('order-card-start').classList.contains('order-card-start-late')).toBe(late);
  });

  it('marks the actual start and end, and hides the end of an open-ended order until its return', async () => {
    card({ rent_fact_start: '2026-12-20T05:10:00Z', autorenewal: true });
    expect(screen.getByTestId('order-card-fact-start')).toBeTruthy();
    expect(screen.queryByTestId('order-card-end')).toBeNull();
    fireEvent.mouseEnter(screen.getByTestId('order-card-fact-start'));
    expect((await screen.findByTestId('order-card-fact-start-popover')).textContent).toBe('Фактическая выдача: 20-12-2026, 10:10');
    cleanup();
    card({ rent_fact_start: '2026-12-20T05:10:00Z', rent_fact_end: '2026-12-23T05:00:00Z', autorenewal: true });
    expect(screen.getByTestId('order-card-fact-end')).toBeTruthy();
  });

  it('shows five items, then all of them on request, without opening the order', () => {
    const items = Array.from({ length: 7 }, (_, i) => ({ id: i + 1, inventory_name: `Unit ${i + 1}`, inventory_unique_id: null }));
    const onOpen = card({ inventories: items });
    expect(screen.queryByText('Unit 6')).toBeNull();
    fireEvent.click(screen.getByTestId('order-card-more'));
    expect(screen.getByText('Unit 7')).toBeTruthy();
    fireEvent.click(screen.getByTestId('order-card-more'));
    expect(screen.queryByText('Unit 6')).toBeNull();
    expect(onOpen).not.toHaveBeenCalled();
  });

  it('copies the order number instead of opening it', async () => {
    const writeText = vi.fn(async () => undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const onOpen = card({ id: 42, extra: { contract: 'K-42' } });
    await act(async () => fireEvent.click(screen.getByTestId('order-card-number')));
    expect(writeText).toHaveBeenCalledWith('42');
    expect(onOpen).not.toHaveBeenCalled();
    expect(await screen.findByText('Номер скопирован')).toBeTruthy();
    expect(screen.getByTestId('order-card-extra-contract').textContent).toBe('Договор: K-42');
  });
});
