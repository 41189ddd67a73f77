import { CODE_PAGES, type CodePageKey } from '../constants/codePages';
import {
  ALIGN, type Align, DEFAULT_LINE_SPACING, DEFAULT_QR_MODULE_SIZE, DOUBLE_SIZE, ESC, GS, LF,
  RASTER_BAND_HEIGHT, RASTER_LINE_SPACING,
} from '../constants/escPosCommands';
import { encodePrintableText, toPrintableText } from '../utils/convertText';
import { wrapText } from '../utils/wrapText';

export type EscPosBuilderOptions = {
  width: number;
  codePage: CodePageKey;
  /** Number sent with ESC t; the code page's own when not given. */
  escT?: number;
};

export type TextOptions = { align?: Align; bold?: boolean; double?: boolean };

/** A picture as rows of pixels, 1 (or true) for black; all rows of one width. */
export type PixelRows = ReadonlyArray<ArrayLike<number | boolean>>;

const utf8 = new TextEncoder();

/** Collects the ESC/POS byte stream of one printed slip. Every step but `bytes` chains. */
export class EscPosBuilder {
  private readonly out: number[] = [];
  private readonly width: number;
  private readonly codePage: CodePageKey;

  constructor({ width, codePage, escT }: EscPosBuilderOptions) {
    this.width = width;
    this.codePage = codePage;
    this.push(ESC, 0x40, ESC, 0x74, escT ?? CODE_PAGES[codePage].escT);
  }

  text(value: string, { align = 'left', bold = false, double = false }: TextOptions = {}): this {
    this.push(ESC, 0x61, ALIGN[align]);
    if (bold) this.push(ESC, 0x45, 1);
    if (double) this.push(GS, 0x21, DOUBLE_SIZE);
    const width = double ? Math.floor(this.width / 2) : this.width;
    for (const line of value.split(/\r\n|\r|\n/)) {
      for (const piece of wrapText(this.printable(line), width)) this.line(piece);
    }
    if (double) this.push(GS, 0x21, 0);
    if (bold) this.push(ESC, 0x45, 0);
    this.push(ESC, 0x61, 0);
    return this;
  }

  /** Left text and a right-aligned value (an amount) on one line when they fit. */
  row(left: string, right: string, { bold = false }: { bold?: boolean } = {}): this {
    const rightText = this.printable(right);
    const pieces = wrapText(this.printable(left), this.width);
    const last = pieces[pieces.length - 1];
    if (last.length + 1 + rightText.length <= this.width) {
      pieces[pieces.length - 1] = last.padEnd(this.width - rightText.length) + rightText;
    } else {
      pieces.push(rightText.padStart(this.width));
    }
    if (bold) this.push(ESC, 0x45, 1);
    for (const piece of pieces) this.line(piece);
    if (bold) this.push(ESC, 0x45, 0);
    return this;
  }

  rule(char = '-'): this {
    return this.line(this.printable(char).repeat(this.width));
  }

  qr(data: string, size = DEFAULT_QR_MODULE_SIZE): this {
    const payload = utf8.encode(data);
    const length = payload.length + 3;
    this.push(ESC, 0x61, 1);
    this.push(GS, 0x28, 0x6b, 0x04, 0x00, 0x31, 0x41, 0x32, 0x00);
    this.push(GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x43, size);
    this.push(GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x45, 0x31);
    this.push(GS, 0x28, 0x6b, length & 0xff, (length >> 8) & 0xff, 0x31, 0x50, 0x30, ...payload);
    this.push(GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x51, 0x30);
    this.push(LF, ESC, 0x61, 0);
    return this;
  }

  /** A picture in bands of 24 dots: three bytes per column, top to bottom. */
  image(rows: PixelRows): this {
    const dots = rows.length ? rows[0].length : 0;
    this.push(ESC, 0x33, RASTER_LINE_SPACING);
    for (let top = 0; top < rows.length; top += RASTER_BAND_HEIGHT) {
      this.push(ESC, 0x2a, 0x21, dots & 0xff, (dots >> 8) & 0xff);
      for (let x = 0; x < dots; x++) {
        for (let group = 0; group < RASTER_BAND_HEIGHT; group += 8) {
          let byte = 0;
          for (let bit = 0; bit < 8; bit++) {
            const y = top + group + bit;
            if (y < rows.length && rows[y][x]) byte |= 0x80 >> bit;
          }
          this.out.push(byte);
        }
      }
      this.push(LF);
    }
    this.push(ESC, 0x33, DEFAULT_LINE_SPACING);
    return this;
  }

  feed(lines = 1): this {
    return this.push(ESC, 0x64, lines);
  }

  cut(): this {
    return this.push(GS, 0x56, 0x42, 0x00);
  }

  bytes(): Uint8Array {
    return Uint8Array.from(this.out);
  }

  private printable(text: string): string {
    return toPrintableText(text, this.codePage);
  }

  private line(printable: string): this {
    this.out.push(...encodePrintableText(printable, this.codePage), LF);
    return this;
  }

  private push(...bytes: number[]): this {
    for (const byte of bytes) this.out.push(byte & 0xff);
    return this;
  }
}
