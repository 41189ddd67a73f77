/** The tabs of the catalogue picker: quantities of products, or single units. */
export type PickerTab = 'group' | 'inventory';

/** Where the picker remembers its last tab. */
export const PICKER_TAB_KEY = 'main_section';

const ALL: PickerTab[] = ['group', 'inventory'];

/**
 * The tabs the tenant's product kinds offer (the shop has a picker of its own); transport
 * tenants pick vehicles one by one.
 */
export function offeredTabs(productTypes: unknown, transport: boolean): PickerTab[] {
  if (transport) return ['inventory'];
  const kinds = Array.isArray(productTypes) ? productTypes : [];
  const tabs = ALL.filter((tab) => kinds.includes(tab));
  // Absent, empty or shop-only: a rental order still needs a way to add what it rents.
  return tabs.length ? tabs : ALL;
}

/** The tab to open: the remembered one (the shop's opens products), else the opener's own, else the first. */
export function openingTab(stored: string | null, offered: PickerTab[], opener: PickerTab): PickerTab {
  const remembered = stored === 'sale' ? 'group' : stored;
  if (offered.includes(remembered as PickerTab)) return remembered as PickerTab;
  return offered.includes(opener) ? opener : offered[0];
}
