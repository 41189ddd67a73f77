/** The tab buttons of the client page, in order. `conditions` is reached by its address only. */
const ALL_TABS = ['info', 'rents', 'calls', 'documents', 'driver-data', 'debts', 'bonuses', 'attachments', 'penalty', 'wallet', 'comments'] as const;

/** Driver tabs: shown to taxi tenants only. */
const TAXI_ONLY = new Set<string>(['info', 'driver-data', 'penalty', 'wallet']);

export const clientTabs = (isTaxi: boolean): string[] => ALL_TABS.filter((tab) => isTaxi || !TAXI_ONLY.has(tab));
