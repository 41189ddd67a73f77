import { isAppPath } from '../../utils/isAppPath';
import { PINNED_STORAGE_KEYS as KEYS, QUICK_ACCESS_PATH } from '../constants/pinnedStorageKeys';
import type { MenuItem } from './menuSections';

export interface BottomBarItem {
  path: string;
  icon: string;
  /** A translation key, or a text shown as it stands when `plainLabel` is set. */
  label: string;
  plainLabel?: boolean;
  iconUrl?: string;
}

export interface QuickAccessSources {
  /** The menu items the user may open. */
  items: MenuItem[];
  /** `pinned_nav` of the profile's interface settings. */
  pinnedNav?: string | null;
  storage: Pick<Storage, 'getItem'>;
  isConnected(module: string): boolean;
}

/**
 * The bottom bar's middle item: the pinned menu item, else a pinned page with its stored label
 * and icon (while its module is connected), else the quick-access picker itself.
 */
export function quickAccessItem({ items, pinnedNav, storage, isConnected }: QuickAccessSources): BottomBarItem {
  const key = pinnedNav || storage.getItem(KEYS.key);
  const pinned = key ? items.find((item) => item.key === key) : undefined;
  if (pinned) return { path: pinned.path, icon: pinned.icon, label: pinned.label, plainLabel: !pinned.label.includes('.') };

  const path = storage.getItem(KEYS.path);
  const module = storage.getItem(KEYS.integration);
  if (isAppPath(path) && (!module || isConnected(module))) {
    return {
      path,
      icon: storage.getItem(KEYS.icon) || 'apps',
      label: storage.getItem(KEYS.label) || path,
      plainLabel: true,
      iconUrl: storage.getItem(KEYS.iconUrl) || undefined,
    };
  }
  return { path: QUICK_ACCESS_PATH, icon: 'apps', label: 'mobile_menu.quick_access' };
}

/** The item the current path belongs to: the longest path it equals or continues. */
export function activeBottomBarPath(paths: string[], pathname: string): string | undefined {
  return paths
    .filter((path) => pathname === path || pathname.startsWith(`${path}/`))
    .sort((a, b) => b.length - a.length)[0];
}
