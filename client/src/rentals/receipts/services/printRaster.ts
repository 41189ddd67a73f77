import { pixelRowsFromImage } from '../utils/pixelRowsFromImage';
import { EscPosBuilder } from './EscPosBuilder';
import { readReceiptPrinterSettings } from './receiptPrinterSettings';
import { type PrinterEnvironment, sendToPrinter } from './sendToPrinter';

/** The ESC/POS bytes of a drawn canvas as one picture followed by a cut. */
export function rasterBytes(canvas: HTMLCanvasElement, storage: Storage = localStorage): Uint8Array {
  const context = canvas.getContext('2d');
  if (!context) throw new Error('canvas has no 2d context');
  const { width, codePage, escT } = readReceiptPrinterSettings(storage);
  const image = context.getImageData(0, 0, canvas.width, canvas.height);
  return new EscPosBuilder({ width, codePage, escT }).image(pixelRowsFromImage(image)).cut().bytes();
}

/** Prints a laid-out picture (a slip captured from the page) on the receipt printer. */
export function printRaster(canvas: HTMLCanvasElement, environment?: PrinterEnvironment): Promise<void> {
  return sendToPrinter(rasterBytes(canvas, environment?.storage), environment);
}
