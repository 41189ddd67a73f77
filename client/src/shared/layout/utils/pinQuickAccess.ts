import { PINNED_STORAGE_KEYS as KEYS } from '../constants/pinnedStorageKeys';

/**
 * Pins a menu item to the bottom bar: kept on this machine at once (replacing any pinned page)
 * and saved with the profile so that other devices follow. Resolves whether the profile took it.
 */
export async function pinQuickAccess(
  key: string,
  storage: Pick<Storage, 'setItem' | 'removeItem'>,
  saveUiSettings: (settings: { pinned_nav: string }) => Promise<boolean>,
): Promise<boolean> {
  for (const stored of Object.values(KEYS)) if (stored !== KEYS.key) storage.removeItem(stored);
  storage.setItem(KEYS.key, key);
  return saveUiSettings({ pinned_nav: key });
}
