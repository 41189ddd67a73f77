import { type Decimal, checked, divRound, formatDecimal, minOf, ZERO } from '../utils/decimal';
import { readFlag, readId, readInteger, readMoney } from '../utils/readers';
import type { Lenient } from '../types/PriceInput';

export interface SetMemberPrice {
  /** The set member (its group slot). */
  id: Lenient;
  /** The member's price belonging to the chosen set price. */
  price?: Lenient;
  /** An alternative: the member it replaces, whose price it takes. */
  alternative_of?: Lenient;
}

export interface RepriceSetInput {
  /** The set's price for the chosen period. */
  set_price: Lenient;
  /** The set has a fixed total: members are scaled up to it. */
  static?: Lenient;
  /** The period's length in seconds; unknown or 0 gives one day. */
  period_time?: Lenient;
  members: SetMemberPrice[];
  /** The set instance's lines with the member each fills. */
  lines: { key: string | number; member: Lenient }[];
}

export interface RepricedSetLine {
  tarif_price: string;
  tarif_duration: string;
}

const ONE_DAY = '1 00:00:00';
const CENTS = 10_000n;

/** "d hh:mm:ss" (days only when there are any), the form tariff durations travel in. */
export function formatDuration(seconds: number): string {
  const days = Math.floor(seconds / 86_400);
  const rest = seconds - days * 86_400;
  const clock = [Math.floor(rest / 3600), Math.floor((rest % 3600) / 60), rest % 60]
    .map((part) => String(part).padStart(2, '0'))
    .join(':');
  return days > 0 ? `${days} ${clock}` : clock;
}

/**
 * Prices each line of one set instance for a new set price: each line gets its member's price,
 * scaled so that a set with a fixed total costs at least that total.
 */
export function repriceSet(input: RepriceSetInput): Record<string, RepricedSetLine> {
  const prices = new Map<number, Decimal>();
  const replaces = new Map<number, number>();
  for (const member of Array.isArray(input.members) ? input.members : []) {
    const id = readId(member?.id);
    if (id === null) continue;
    const base = readId(member.alternative_of);
    if (base !== null) replaces.set(id, base);
    else prices.set(id, readMoney(member.price));
  }
  const lines = Array.isArray(input.lines) ? input.lines : [];
  const linePrice = (member: Lenient): Decimal => {
    const id = readId(member);
    if (id === null) return ZERO;
    return prices.get(replaces.get(id) ?? id) ?? ZERO;
  };
  let membersTotal = ZERO;
  for (const line of lines) membersTotal += linePrice(line?.member);

  const setPrice = readMoney(input.set_price);
  // A fixed total of 0 (or less) has nothing to scale to; the members keep their prices.
  const scaled = readFlag(input.static) && membersTotal > ZERO && setPrice > ZERO;
  const divisor = scaled ? minOf(membersTotal, setPrice) : 1n;
  const multiplier = scaled ? setPrice : 1n;
  const periodSeconds = readInteger(input.period_time, 0);
  const duration = periodSeconds > 0 ? formatDuration(periodSeconds) : ONE_DAY;

  const result: Record<string, RepricedSetLine> = {};
  for (const line of lines) {
    const cents = divRound(checked(linePrice(line?.member) * multiplier), divisor * CENTS);
    result[String(line.key)] = { tarif_price: formatDecimal(cents * CENTS, 2), tarif_duration: duration };
  }
  return result;
}
