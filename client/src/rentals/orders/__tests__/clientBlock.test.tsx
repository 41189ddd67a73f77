import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ClientSummary } from '../services/clientLookup';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const service = vi.hoisted(() => ({
  clients: new Map<number, Record<string, unknown>>(),
  ratings: [] as Record<string, unknown>[],
  reads: [] as number[],
  settings: { client_debt_limit: '1000', feature_bonus: true } as Record<string, unknown>,
}));

vi.mock('../../../app/context/AppContext', () => ({
  useAppContext: () => ({
    settings: service.settings,
    constants: { CLIENT_TICKS: service.ratings.map(({ id, name, code }) => ({ id, name, color: code })) },
    isTaxi: false,
    isMobile: false,
  }),
}));

vi.mock('../services/clientLookup', () => ({
  CLIENT_PAGE_SIZE: 20,
  readClient: async (id: number) => {
    service.reads.push(id);
    const record = service.clients.get(id);
    if (!record) throw new Error('404');
    return { ...record };
  },
  readRatings: async () => service.ratings.map((rating) => ({ ...rating })),
  searchClients: async () => ({ count: service.clients.size, next: null, results: [...service.clients.values()] }),
}));

// The clients section's form is tested there; here it only hands back the client it "created".
vi.mock('../../../clients', () => ({
  ClientForm: ({ onSaved }: { onSaved(client: unknown, created: boolean): void }) => (
    <button data-testid="stub-client-save" onClick={() => onSaved({ ...service.clients.get(9) }, true)}>save</button>
  ),
}));

const { ClientBlock } = await import('../components/ClientBlock');

const BLACKLIST = 2;
const TRUSTED = 3;

function client(id: number, extra: Record<string, unknown> = {}): Record<string, unknown> {
  return { id, name: `Client ${id}`, phone: '+77010000000', type: 0, iin: null, ticks: [], orders_count: 2, orders_amount: '5000.00', orders_debt_amount: '0.00', overdue_rentals_amount: '0.00', bonus: null, ...extra };
}

function Where() {
  const location = useLocation();
  return <div data-testid="location">{location.pathname}</div>;
}

/** The block on an order screen that keeps the client like the editor does. */
function Harness({ initial, onChange }: { initial: number | null; onChange: (id: number | null) => void }) {
  const [clientId, setClientId] = useState(initial);
  const [renders, setRenders] = useState(0);
  return (
    <>
      <button data-testid="rerender" onClick={() => setRenders(renders + 1)}>re-render</button>
      <ClientBlock
        orderId={7}
        clientId={clientId}
        disabled={false}
        onChange={(id) => {
          onChange(id);
          setClientId(id);
        }}
      />
    </>
  );
}

function open(initial: number | null, onChange = vi.fn()) {
  const view = render(
    <MemoryRouter initialEntries={['/orders/7']}>
      <Routes>
        <Route path="/orders/7" element={<Harness initial={initial} onChange={onChange} />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
  return { ...view, onChange };
}

const dialog = (kind: string) => screen.queryByTestId(`client-warning-${kind}`);
const press = async (button: 'confirm' | 'cancel') => {
  await act(async () => {
    fireEvent.click(screen.getByTestId(`client-warning-${button}`));
  });
};

describe('order client block', () => {
  afterEach(cleanup);
  beforeEach(() => {
    service.clients.clear();
    service.reads.length = 0;
    service.ratings = [
      { id: BLACKLIST, name: 'Blacklist', code: '#000000', blacklist: true, debt_limit: null },
      { id: TRUSTED, name: 'Trusted', code: '#52c41a', blacklist: false, debt_limit: '50000.00' },
    ];
    service.settings = { client_debt_limit: '1000', feature_bonus: true };
  });

  it('warns about a blacklisted debtor once per opening: stay, then go on; saves and a re-pick ask nothing again', async () => {
    service.clients.set(5, client(5, { ticks: [{ id: 1, tick: BLACKLIST }], orders_debt_amount: '36000.00', overdue_rentals_amount: '36000.00' }));
    open(5);
    await screen.findByTestId('client-warning-blacklist');
    expect(dialog('debt')).toBeNull();
    await press('confirm');
    await screen.findByTestId('client-warning-debt');
    await press('cancel');
    await waitFor(() => expect(dialog('debt')).toBeNull());

    const block = screen.getByTestId('order-client');
    expect(block.getAttribute('data-blacklisted')).toBe('true');
    expect(screen.getByTestId('order-client-blacklisted').textContent).toBe('orders.rent_form.blacklist_short');
    expect(screen.getByTestId('order-client-debtor')).toBeTruthy();
    expect(screen.getByTestId('order-client-debt').getAttribute('data-over-limit')).toBe('true');
    expect(screen.getByTestId('order-client-document-missing').textContent).toBe('common.label.not_filled');
    expect(screen.getByTestId('order-client-bonus').textContent).toBe('clients.detail.bonus.no_bonuses');
    expect(screen.getByTestId('order-client-ratings').textContent).toBe('Blacklist');
    expect(screen.getByTestId('order-client-phone').textContent).toBe('+7 701 000 0000');
    expect(screen.queryByTestId('location')).toBeNull();

    // A save re-renders the block; taking the client off and picking them again is the same opening.
    await act(async () => fireEvent.click(screen.getByTestId('rerender')));
    fireEvent.click(screen.getByTestId('order-client-remove'));
    await act(async () => fireEvent.click(await screen.findByText('OK')));
    expect(screen.queryByTestId('order-client-name')).toBeNull();
    fireEvent.mouseDown(screen.getByRole('combobox'));
    fireEvent.click(await screen.findByText('Client 5 · +77010000000', {}, { timeout: 2000 }));
    await screen.findByTestId('order-client-name');
    await waitFor(() => expect(service.reads.length).toBeGreaterThan(1));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(dialog('blacklist')).toBeNull();
    expect(dialog('debt')).toBeNull();
  });

  it('leaves for the order list from the blacklist warning, and for the client\'s rentals from the debt warning', async () => {
    service.clients.set(5, client(5, { ticks: [{ id: 1, tick: BLACKLIST }] }));
    const first = open(5);
    await screen.findByTestId('client-warning-blacklist');
    await press('cancel');
    expect(screen.getByTestId('location').textContent).toBe('/orders/all');
    first.unmount();

    service.clients.set(6, client(6, { overdue_rentals_amount: '1000.01', orders_debt_amount: '1000.01' }));
    open(6);
    await screen.findByTestId('client-warning-debt');
    expect(dialog('blacklist')).toBeNull();
    await press('confirm');
    expect(screen.getByTestId('location').textContent).toBe('/clients/6/rents');
  });

  it('asks nothing of a client whose rating allows the debt, and of one exactly at the limit', async () => {
    service.clients.set(5, client(5, { ticks: [{ id: 1, tick: TRUSTED }], overdue_rentals_amount: '36000.00', orders_debt_amount: '36000.00', iin: '900101300123' }));
    service.clients.set(6, client(6, { overdue_rentals_amount: '1000.00', orders_debt_amount: '1000.00', type: 1, bin: '150346172835' }));
    for (const id of [5, 6]) {
      const view = open(id);
      await screen.findByTestId('order-client-debt');
      await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
      expect(dialog('debt')).toBeNull();
      expect(screen.getByTestId('order-client-debt').getAttribute('data-over-limit')).toBe('false');
      expect(screen.getByTestId('order-client-debtor')).toBeTruthy();
      expect(screen.getByTestId('order-client-document').textContent).toMatch(/^\d{12}$/);
      expect(screen.getByTestId('order-client').getAttribute('data-blacklisted')).toBe('false');
      view.unmount();
    }
  });

  it('creates a client inline and puts them on the order at once, with their warnings', async () => {
    service.clients.set(9, client(9, { ticks: [{ id: 4, tick: BLACKLIST }], discount: 12 }));
    const { onChange } = open(null);
    fireEvent.click(screen.getByTestId('order-client-create'));
    fireEvent.click(await screen.findByTestId('stub-client-save'));
    await screen.findByTestId('order-client-name');
    expect(onChange).toHaveBeenCalledWith(9);
    expect(screen.getByTestId('order-client-name').textContent).toBe('Client 9');
    await screen.findByTestId('client-warning-blacklist');
  });
});
