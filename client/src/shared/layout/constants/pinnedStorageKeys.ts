// Local storage keys of the narrow layout's pinned quick-access item.
export const PINNED_STORAGE_KEYS = {
  key: 'pinnedProductKey',
  path: 'pinnedProductPath',
  label: 'pinnedProductLabel',
  icon: 'pinnedProductIcon',
  iconUrl: 'pinnedProductIconUrl',
  integration: 'pinnedProductIntegration',
} as const;

/** The quick-access picker; holding a bottom-bar item opens it. */
export const QUICK_ACCESS_PATH = '/profile/products';
