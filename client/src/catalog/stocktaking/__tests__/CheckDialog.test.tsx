import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import './jsdomMedia';
import { afterEach, describe, expect, it, vi } from 'vitest';

const STATES = [{ id: 2, name: 'Broken', color: '#f00', disable: true }];
const sent: { create: unknown[]; upload: unknown[][] } = { create: [], upload: [] };

vi.mock('../../../app/context/AppContext', () => ({
  useAppContext: () => ({
    profile: { id: 3 },
    settings: {},
    isMobile: false,
    integrationMap: {},
    integrationConnectionMap: {},
    constants: { INVENTORY_STATE_STATUS: STATES },
  }),
}));
vi.mock('../hooks/useStaff', () => ({ useStaff: () => ({ checkers: [{ value: 3, label: 'Ann' }], staff: [], nameOf: () => 'Ann' }) }));
vi.mock('../services/stocktakingServices', () => ({
  stocktaking: () => ({
    checks: { create: async (body: unknown) => (sent.create.push(body), { id: 77 }) },
    attachments: { upload: async (...args: unknown[]) => (sent.upload.push(args), []) },
  }),
}));
vi.mock('../../services/catalogServices', () => ({ catalog: () => ({ inventories: { list: async () => ({ count: 0, next: null, results: [] }) } }) }));

const { CheckDialog } = await import('../components/CheckDialog');

afterEach(() => {
  cleanup();
  sent.create = [];
  sent.upload = [];
});

async function chooseState(name: string) {
  const select = document.querySelector('[data-testid="check-state"]')?.closest('.ant-select') as HTMLElement;
  fireEvent.mouseDown(select.querySelector('.ant-select-selector') as HTMLElement);
  fireEvent.click(await screen.findByTitle(name));
}

describe('check dialog', () => {
  it('opened from an order without units keeps every field locked', async () => {
    let finish!: (units: never[]) => void;
    const loadUnits = () => new Promise<never[]>((resolve) => (finish = resolve));
    render(<CheckDialog order={{ id: 42, loadUnits }} onClose={() => {}} onSaved={() => {}} />);
    expect(screen.getByTestId('check-locked')).toBeTruthy();
    await act(async () => finish([]));
    expect(screen.getByTestId('check-locked')).toBeTruthy();
    expect(document.querySelectorAll('.ant-modal-body .ant-select-disabled').length).toBe(3);
    expect((document.querySelector('.ant-modal-body textarea') as HTMLTextAreaElement).disabled).toBe(true);
    expect((screen.getByTestId('check-save') as HTMLButtonElement).disabled).toBe(true);
  });

  it('takes the order\'s first unit once loaded and saves the check with the order, the state name as note, then its files', async () => {
    const onSaved = vi.fn();
    const units = [{ id: 5, name: 'Canon', extra: null }, { id: 6, name: 'Nikon', extra: null }];
    render(<CheckDialog order={{ id: 42, loadUnits: async () => units }} onClose={() => {}} onSaved={onSaved} />);
    await waitFor(() => expect(screen.queryByTestId('check-locked')).toBeNull());
    await chooseState('Broken');
    fireEvent.click(screen.getByTestId('check-save'));
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    expect(sent.create).toEqual([{ inventory: 5, state: 2, body: 'Broken', created_by: 3, request: 42 }]);
    expect(sent.upload).toEqual([[[], 'inventorization', 77]]);
  });
});
