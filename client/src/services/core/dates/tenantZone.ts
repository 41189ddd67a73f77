import dayjs, { type ConfigType, type Dayjs, type PluginFunc } from 'dayjs';
import utc from 'dayjs/plugin/utc';
import { LOCAL_ZONE, zoneOffsetMinutes } from './zoneOffset';

declare module 'dayjs' {
  interface Dayjs {
    /** The same moment on the tenant's clock. */
    tz(zone?: typeof LOCAL_ZONE): Dayjs;
  }
  /**
   * A value on the tenant's clock: text without a zone is the tenant's wall-clock time; text
   * with a zone, dates, numbers and other values are converted; nothing is now.
   */
  const tz: (value?: ConfigType, zone?: typeof LOCAL_ZONE) => Dayjs;
}

const MINUTE_MS = 60_000;
const ISO_ON_THE_CLOCK = 'YYYY-MM-DDTHH:mm:ssZ';
/** A time of day followed by a zone ("Z", "GMT", "UTC" or a numeric offset). */
const EXPLICIT_ZONE = /[T ]\d{1,2}:\d{2}.*(Z|GMT|UTC|[+-]\d{2}(:?\d{2})?)$/i;

/** The fields this plugin reads and writes besides dayjs' public interface. */
interface Inner {
  $d: Date;
  $L: string;
  $u?: boolean;
  $offset?: number;
}

type Loose = (this: Dayjs, ...args: unknown[]) => unknown;

/**
 * Moments on the tenant's clock: a fixed offset from UTC (the service's rule), never the
 * engine's zone data and never parsing text the engine formatted itself.
 *
 * Such a value keeps its wall-clock time in the UTC fields of its date and is marked with the
 * offset (`$u` with `$offset`, a pair the utc plugin never makes), so every getter, setter,
 * `startOf` and `add` works on UTC fields and reads the same on any machine. Only the moment
 * itself (`valueOf`, `toDate`, `toISOString`) and the offset are translated.
 */
export const tenantZone: PluginFunc = (_option, Dayjs, factory) => {
  const proto = Dayjs.prototype as unknown as Record<string, Loose>;
  const inner = (value: Dayjs) => value as unknown as Inner;
  const onTenantClock = (value: Dayjs) => inner(value).$u === true && typeof inner(value).$offset === 'number';
  /** The date that shows the wall clock in its UTC fields, marked with the offset. */
  const onClock = (wallMs: number, locale: string | undefined, offset: number) =>
    factory(wallMs, { locale, utc: true, $offset: offset } as never);

  proto.tz = function tz(this: Dayjs) {
    if (!this.isValid()) return this.clone();
    const offset = zoneOffsetMinutes();
    return onClock(this.valueOf() + offset * MINUTE_MS, inner(this).$L, offset);
  };

  const valueOf = proto.valueOf;
  proto.valueOf = function tenantValueOf(this: Dayjs) {
    return onTenantClock(this) ? inner(this).$d.getTime() - inner(this).$offset! * MINUTE_MS : valueOf.call(this);
  };

  const utcOffset = proto.utcOffset;
  proto.utcOffset = function tenantUtcOffset(this: Dayjs, ...args: unknown[]) {
    return args[0] === undefined && onTenantClock(this) ? inner(this).$offset : utcOffset.apply(this, args);
  };

  // dayjs' startOf and endOf set the clock fields on `toDate('s')`: here those are the UTC fields.
  const toDate = proto.toDate;
  proto.toDate = function tenantToDate(this: Dayjs, ...args: unknown[]) {
    return args[0] === 's' && onTenantClock(this) ? new Date(inner(this).$d.getTime()) : toDate.apply(this, args);
  };

  const format = proto.format;
  proto.format = function tenantFormat(this: Dayjs, pattern?: unknown) {
    return format.call(this, pattern || (onTenantClock(this) ? ISO_ON_THE_CLOCK : pattern));
  };

  const isUTC = proto.isUTC;
  proto.isUTC = function tenantIsUTC(this: Dayjs) {
    return !onTenantClock(this) && isUTC.call(this);
  };

  const tenantTz = (value?: ConfigType): Dayjs => {
    if (typeof value === 'string' && !EXPLICIT_ZONE.test(value.trim())) {
      // The text's own clock fields, read as UTC fields: exactly the wall clock it names.
      const wall = factory.utc(value.trim());
      return wall.isValid() ? onClock(wall.valueOf(), undefined, zoneOffsetMinutes()) : wall;
    }
    return factory(value).tz();
  };
  Object.assign(factory, { tz: tenantTz });
};

dayjs.extend(utc);
dayjs.extend(tenantZone);
