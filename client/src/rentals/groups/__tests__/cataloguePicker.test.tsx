import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { InventoryGroup } from '../../../catalog';
import { initI18n } from '../../../services/core/i18n/i18n';
import { CataloguePicker } from '../components/CataloguePicker';
import type { PickerTab } from '../utils/catalogPickerTabs';

vi.mock('../../orders/services/unitLookup', () => ({
  searchUnits: async () => ({ count: 1, next: null, results: [{ id: 501, name: 'Canon R5', unique_id: 'R5-1', group: 10 }] }),
}));

beforeAll(async () => {
  await initI18n();
});
beforeEach(() => window.localStorage.clear());
afterEach(cleanup);

// antd's responsive parts ask for media queries, which jsdom lacks.
window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const CAMERA = { id: 10, name: 'Canon EOS R5', unique_id: 'CAM-R5', inventories_count: 3, type: 0 } as InventoryGroup;

function open(opener: PickerTab, tabs: PickerTab[] = ['group', 'inventory'], prepare = async () => undefined) {
  const onAddGroup = vi.fn(async (_group: InventoryGroup, count: number) => count);
  const searchGroups = vi.fn(async () => ({ count: 1, next: null, results: [CAMERA] }));
  render(
    <CataloguePicker
      opener={opener}
      tabs={tabs}
      query={{ filterKey: 'filter_7', rentalPoint: 1, startAt: '2026-12-20T05:00:00Z', endAt: '2026-12-22T05:00:00Z', excluded: [] }}
      resource={{ searchGroups }}
      prepare={prepare}
      onAddGroup={onAddGroup}
      onAddUnit={async () => undefined}
      onClose={() => undefined}
    />,
  );
  return { onAddGroup, searchGroups };
}

const activeTab = () => document.querySelector('.ant-tabs-tab-active')?.textContent;

describe('the catalogue picker', () => {
  it('waits for the exclusions to be stored, opens on the block that opened it, and remembers a chosen tab', async () => {
    let stored!: () => void;
    const { searchGroups } = open('group', ['group', 'inventory'], () => new Promise<undefined>((resolve) => (stored = () => resolve(undefined))));
    expect(screen.getByTestId('catalogue-picker-preparing')).toBeTruthy();
    expect(searchGroups).not.toHaveBeenCalled();
    await act(async () => stored());
    await screen.findByText('Canon EOS R5');
    expect(searchGroups).toHaveBeenCalledWith(expect.objectContaining({ filterKey: 'filter_7', rentalPoint: 1, page: 1 }));
    expect(window.localStorage.getItem('main_section')).toBeNull();

    fireEvent.click(screen.getAllByRole('tab')[1]);
    await screen.findByText('Canon R5');
    expect(window.localStorage.getItem('main_section')).toBe('inventory');
    cleanup();

    // The remembered tab wins over the block that opens the picker.
    open('group');
    await screen.findByText('Canon R5');
    expect(activeTab()).toBe(screen.getAllByRole('tab')[1].textContent);
  });

  it('opens a remembered shop tab on products, and adds the chosen quantity of a product', async () => {
    window.localStorage.setItem('main_section', 'sale');
    const { onAddGroup } = open('inventory');
    await screen.findByText('Canon EOS R5');
    fireEvent.change(screen.getByTestId('group-count-10').querySelector('input') ?? screen.getByTestId('group-count-10'), { target: { value: '2' } });
    fireEvent.click(screen.getByTestId('group-add-10'));
    await waitFor(() => expect(onAddGroup).toHaveBeenCalledWith(CAMERA, 2));
  });

  it('offers units alone when the tenant rents vehicles', async () => {
    window.localStorage.setItem('main_section', 'group');
    open('group', ['inventory']);
    await screen.findByText('Canon R5');
    expect(screen.getAllByRole('tab')).toHaveLength(1);
  });
});
