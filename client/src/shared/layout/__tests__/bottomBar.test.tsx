import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SECTION_FLAGS, type SectionFlags } from '../../../services/core/settings/utils/sectionFlags';
import { PINNED_STORAGE_KEYS as KEYS } from '../constants/pinnedStorageKeys';
import { useHoldToOpen } from '../hooks/useHoldToOpen';
import { menuSections } from '../utils/menuSections';
import { pinQuickAccess } from '../utils/pinQuickAccess';
import { activeBottomBarPath, quickAccessItem } from '../utils/quickAccessItem';

const all = Object.fromEntries(SECTION_FLAGS.map((flag) => [flag, true])) as SectionFlags;
const items = menuSections({ flags: all, isTaxi: false, isMobileHost: false, sublessee: false, subleaseOnly: false }).flatMap((s) => s.items);
const storageWith = (entries: Record<string, string>) => {
  const map = new Map(Object.entries(entries));
  return { getItem: (key: string) => map.get(key) ?? null, setItem: (key: string, value: string) => void map.set(key, value), removeItem: (key: string) => void map.delete(key), map };
};
const page = { [KEYS.path]: '/integrations/widget', [KEYS.label]: 'Виджет', [KEYS.icon]: 'widgets', [KEYS.integration]: 'widget' };

describe('bottom bar quick-access item', () => {
  it.each([
    ['the profile choice wins over the stored key', 'clients', { [KEYS.key]: 'orders' }, true, '/clients'],
    ['the stored key when the profile has none', null, { [KEYS.key]: 'orders', ...page }, true, '/orders'],
    ['a key the user may not open falls through to the pinned page', 'no-such-item', page, true, '/integrations/widget'],
    ['a pinned page whose module is off is not offered', null, page, false, '/profile/products'],
    ['a stored path leading out of the application is ignored', null, { [KEYS.path]: '//evil.example/x' }, true, '/profile/products'],
    ['nothing pinned: the picker', null, {}, true, '/profile/products'],
  ])('%s', (_, pinnedNav, stored, connected, path) => {
    const item = quickAccessItem({ items, pinnedNav, storage: storageWith(stored), isConnected: () => connected });
    expect(item.path).toBe(path);
  });

  it('a pinned page keeps its stored label and icon', () => {
    expect(quickAccessItem({ items, storage: storageWith(page), isConnected: () => true })).toMatchObject({ label: 'Виджет', plainLabel: true, icon: 'widgets' });
  });

  it('pinning keeps only the key and saves it with the profile', async () => {
    const storage = storageWith({ [KEYS.key]: 'orders', ...page });
    const save = vi.fn(async () => true);
    expect(await pinQuickAccess('clients', storage, save)).toBe(true);
    expect(Object.fromEntries(storage.map)).toEqual({ [KEYS.key]: 'clients' });
    expect(save).toHaveBeenCalledWith({ pinned_nav: 'clients' });
  });

  it('the active item is the longest path the current one equals or continues', () => {
    const paths = ['/home', '/profile/products', '/profile'];
    expect(activeBottomBarPath(paths, '/profile/products')).toBe('/profile/products');
    expect(activeBottomBarPath(paths, '/profile/theme')).toBe('/profile');
    expect(activeBottomBarPath(paths, '/homework')).toBeUndefined();
  });
});

describe('holding a bottom bar item', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function Item({ onHold, onClick }: { onHold(): void; onClick(): void }) {
    return <a href="#item" onClick={onClick} {...useHoldToOpen(onHold)}>item</a>;
  }

  it('opens the picker after 500 ms instead of the item; a shorter press is a plain click', () => {
    const onHold = vi.fn();
    const onClick = vi.fn();
    render(<Item onHold={onHold} onClick={onClick} />);
    const item = screen.getByText('item');

    fireEvent.pointerDown(item);
    act(() => void vi.advanceTimersByTime(499));
    fireEvent.pointerUp(item);
    fireEvent.click(item);
    expect([onHold.mock.calls.length, onClick.mock.calls.length]).toEqual([0, 1]);

    fireEvent.pointerDown(item);
    act(() => void vi.advanceTimersByTime(500));
    fireEvent.pointerUp(item);
    fireEvent.click(item);
    expect([onHold.mock.calls.length, onClick.mock.calls.length]).toEqual([1, 1]);

    fireEvent.pointerDown(item);
    fireEvent.pointerLeave(item);
    act(() => void vi.advanceTimersByTime(1000));
    expect(onHold).toHaveBeenCalledTimes(1);
  });
});
