/** The name of the tenant's zone, as the interface shows it. */
export const LOCAL_ZONE = 'Asia/Almaty';

/** The service's zone when it says nothing else: Almaty, UTC+5 all year since 2024. */
export const DEFAULT_ZONE_OFFSET_MINUTES = 300;

/** Zones lie within 14 hours of UTC (the service accepts no more). */
const MAX_ZONE_OFFSET_MINUTES = 14 * 60;

let current = DEFAULT_ZONE_OFFSET_MINUTES;

/**
 * The tenant's zone as a fixed offset east of UTC, in minutes. It is the service's own rule
 * (handed over with the constants), so the days and moments shown here are the ones the service
 * counts, whatever zone data the engine or the machine carries.
 */
export function zoneOffsetMinutes(): number {
  return current;
}

/** Takes the service's offset; anything that is not a whole number of minutes in range leaves the default. */
export function applyZoneOffset(minutes: unknown): void {
  const valid = typeof minutes === 'number' && Number.isInteger(minutes) && Math.abs(minutes) <= MAX_ZONE_OFFSET_MINUTES;
  current = valid ? minutes : DEFAULT_ZONE_OFFSET_MINUTES;
}
