/** Vehicle photo positions of a check, in the order they are taken. */
export const PHOTO_POSITIONS = ['left', 'front', 'door', 'rear', 'right', 'back_seats'] as const;
export type PhotoPosition = (typeof PHOTO_POSITIONS)[number];

export const NOT_WASHED = 0;
export const WASHED = 1;

export const TASKLIST_SEARCH_DELAY = 500;
export const HISTORY_SEARCH_DELAY = 1000;
export const STOCKTAKING_PAGE_SIZE = 10;

/** Files stored with a check, and with a unit for an order check. */
export const CHECK_CONTENT_TYPE = 'inventorization';
export const UNIT_CONTENT_TYPE = 'inventory';

/** The rental point filter's value for every point. */
export const ALL_POINTS = 'all';
