/**
 * The desktop program's engine as far as dates go (Chromium 102 on Debian's ICU 72), on a
 * machine set to Almaty:
 * - `toLocaleString` puts U+202F before "AM"/"PM", and `Date` refuses to parse such text;
 * - its zone data predates 2024, so Asia/Almaty (and the machine's own zone) is still UTC+6.
 * The clock stands still at `now`. Returns the function that puts the real engine back.
 */
export function emulateDesktopEngine(now: number): () => void {
  const RealDate = Date;
  const RealDateTimeFormat = Intl.DateTimeFormat;
  const realToLocaleString = RealDate.prototype.toLocaleString;
  const machineZone = process.env.TZ;
  const oldZones = (options?: Intl.DateTimeFormatOptions) =>
    options?.timeZone === 'Asia/Almaty' ? { ...options, timeZone: 'Etc/GMT-6' } : options;

  class EngineDate extends RealDate {
    constructor(...args: unknown[]) {
      if (args.length === 0) super(now);
      else if (args.length === 1 && typeof args[0] === 'string' && args[0].includes('\u202f')) super(NaN);
      else super(...(args as []));
    }

    static now(): number {
      return now;
    }

    static parse(text: string): number {
      return text.includes('\u202f') ? NaN : RealDate.parse(text);
    }
  }
  RealDate.prototype.toLocaleString = function toLocaleString(locales?: string | string[], options?: Intl.DateTimeFormatOptions) {
    return realToLocaleString.call(this, locales, oldZones(options)).replace(/ (AM|PM)/, '\u202f$1');
  };
  class EngineDateTimeFormat extends RealDateTimeFormat {
    constructor(locales?: string | string[], options?: Intl.DateTimeFormatOptions) {
      super(locales, oldZones(options));
    }
  }

  globalThis.Date = EngineDate as DateConstructor;
  Intl.DateTimeFormat = EngineDateTimeFormat as typeof Intl.DateTimeFormat;
  process.env.TZ = 'Etc/GMT-6';
  return () => {
    globalThis.Date = RealDate;
    Intl.DateTimeFormat = RealDateTimeFormat;
    RealDate.prototype.toLocaleString = realToLocaleString;
    if (machineZone === undefined) delete process.env.TZ;
    else process.env.TZ = machineZone;
  };
}
