import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router-dom';
import './jsdomMedia';
import { afterEach, describe, expect, it, vi } from 'vitest';

const STATES = [{ id: 2, name: 'Broken', color: '#f00', disable: true }];
const UNIT = { id: 5, name: 'Camry', status: 0, state: null, extra: { color: 'white', vin: 'VIN1', total_distance: 1200, washed: 0 }, last_inventorization: null };
const calls: { tasklist: any[]; states: any[]; washed: unknown[][] } = { tasklist: [], states: [], washed: [] };

vi.mock('../../../app/context/AppContext', () => ({
  useAppContext: () => ({
    settings: { feature_inventory_car: true },
    isMobile: false,
    point: 3,
    constants: { INVENTORY_STATE_STATUS: STATES },
  }),
}));
vi.mock('../hooks/useStaff', () => ({ useStaff: () => ({ checkers: [], staff: [], nameOf: () => '' }) }));
vi.mock('../services/stocktakingServices', () => ({
  stocktaking: () => ({
    checks: {
      taskList: async (params: unknown) => (calls.tasklist.push(params), { count: 1, next: null, results: [UNIT] }),
      listStates: async (params: unknown) => (calls.states.push(params), [{ state: 2, count: 1 }, { state: null, count: 4 }]),
      setWashed: async (...args: unknown[]) => calls.washed.push(args),
    },
  }),
}));

const { default: TasklistTab } = await import('../components/TasklistTab');

afterEach(() => {
  cleanup();
  calls.tasklist = [];
  calls.states = [];
  calls.washed = [];
});

let search = '';
function Address() {
  search = useLocation().search;
  return null;
}

const renderTab = (at = '/catalog/inventorization/tasklist?page=3') =>
  render(
    <MemoryRouter initialEntries={[at]}>
      <TasklistTab />
      <Address />
    </MemoryRouter>,
  );

describe('checklist', () => {
  it('"Not verified" asks for units without a condition on page 1 and keeps it in the address', async () => {
    renderTab();
    await waitFor(() => expect(calls.tasklist).toHaveLength(1));
    expect(calls.tasklist[0]).toEqual({ page: 3, pageSize: 10, rental_point: '3' });
    fireEvent.click(await screen.findByText('inventorization.tasklist.not_verified (4)'));
    await waitFor(() => expect(calls.tasklist).toHaveLength(2));
    expect(calls.tasklist[1]).toEqual({ page: 1, pageSize: 10, rental_point: '3', state__isnull: true });
    expect(new URLSearchParams(search).get('state__isnull')).toBe('true');
    // The counts do not depend on the chosen condition.
    expect(calls.states.every((params) => !('state__isnull' in params) && !('state' in params))).toBe(true);
  });

  it('marking a vehicle washed patches its extra with the other values kept', async () => {
    renderTab('/catalog/inventorization/tasklist');
    const select = (await screen.findByTestId('tasklist-washed')).closest('.ant-select') as HTMLElement;
    fireEvent.mouseDown(select.querySelector('.ant-select-selector') as HTMLElement);
    fireEvent.click(await screen.findByTitle('inventorization.washing.washed'));
    await waitFor(() => expect(calls.washed).toEqual([[5, { color: 'white', vin: 'VIN1', total_distance: 1200, washed: 1 }]]));
  });
});
