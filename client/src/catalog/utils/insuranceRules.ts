import { localToday } from '../../services/core/formats/toLocalZone';
import { DAY_MS, localDayAndMinute, localMidnight, parseMoment } from './localClock';

/**
 * An amount as typed ("12 500,50"): spaces removed and the decimal comma turned into a point.
 * Null when the result is no finite number (the form then says "Invalid amount").
 */
export function parseAmount(typed: string | number | null | undefined): string | null {
  const text = String(typed ?? '')
    .replace(/\s+/g, '')
    .replace(',', '.');
  if (text === '' || !/^[-+]?(\d+\.?\d*|\.\d+)$/.test(text)) return null;
  return Number.isFinite(Number(text)) ? text : null;
}

/** A chosen "YYYY-MM-DD" day as the ISO moment of its local start. */
export const dayStartIso = (day: string) => new Date(localMidnight(day)).toISOString();

/** The policy is valid while the end of its last day is not before the start of today (local days). */
export function insuranceValid(endAt: string | null | undefined, today: string = localToday()): boolean {
  const end = parseMoment(endAt);
  if (Number.isNaN(end)) return false;
  return localDayAndMinute(end).day >= Date.parse(`${today}T00:00:00Z`) / DAY_MS;
}
