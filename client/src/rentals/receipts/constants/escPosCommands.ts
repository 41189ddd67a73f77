// ESC/POS command bytes used by the receipt encoder.
export const ESC = 0x1b;
export const GS = 0x1d;
export const LF = 0x0a;

export const ALIGN = { left: 0, center: 1, right: 2 } as const;
export type Align = keyof typeof ALIGN;

export const DOUBLE_SIZE = 0x11;
export const RASTER_BAND_HEIGHT = 24;
export const RASTER_LINE_SPACING = 24;
export const DEFAULT_LINE_SPACING = 30;
export const DEFAULT_QR_MODULE_SIZE = 6;
