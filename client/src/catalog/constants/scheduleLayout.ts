/** Sizes of the booking grid, in pixels unless named otherwise. */
export const SCHEDULE_PAGE_SIZE = 20;
export const DAY_WIDTH = 56;
export const ROW_HEIGHT = 48;
export const NAME_COLUMN_WIDTH = 240;
export const HEADER_HEIGHT = 48;
export const LANE_GAP = 4;
export const MIN_LANE_HEIGHT = 10;
export const MAX_DAYS = 366;
/** The narrowest bar, in days, so a one-minute booking stays visible. */
export const MIN_BAR_DAYS = 0.08;
/** A bar shows its label only when at least this wide and high. */
export const LABEL_MIN_WIDTH = 64;
export const LABEL_MIN_HEIGHT = 14;
export const DEFAULT_BOOKING_COLOR = '#ffcccc';
/**
 * The grid is drawn in blocks of rows and of days: scrolling re-renders nothing until a block
 * enters or leaves, and a block never changes size once drawn. The row block divides the page
 * size so each loaded page fills whole blocks.
 */
export const ROW_BLOCK = 10;
export const COLUMN_BLOCK = 8;
