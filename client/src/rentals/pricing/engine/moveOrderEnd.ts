import type { PriceInput, PriceInputItem, PriceInputService } from '../types/PriceInput';
import { formatMoment } from '../utils/formatMoment';
import { parseMoment } from '../utils/moments';

type Moment = number | null;

/** An item's period after the order's moves from (S0, E0) to (S1, E1). */
export function moveItemPeriod(start: Moment, end: Moment, s0: Moment, e0: Moment, s1: number, e1: number): [Moment, Moment] {
  if (start !== null && start === s0) start = s1;
  if (end !== null && end === e0) end = e1;
  if (start !== null && start <= s1) {
    start = s1;
    if (end !== null && end < s1) end = s1;
  }
  if (end !== null && end >= e1) {
    end = e1;
    if (start !== null && start > e1) start = e1;
  }
  return [start, end];
}

/**
 * A copy of the input whose order ends at `newEnd`, with the lines moved as the editor moves
 * them: lines that were returned stay, the others follow the order's start and end.
 */
export function moveOrderEnd(input: PriceInput, newEnd: number, offsetMs: number): PriceInput {
  const s0 = parseMoment(input.rent_start, offsetMs)?.at ?? null;
  const e0 = parseMoment(input.rent_end, offsetMs)?.at ?? null;
  const s1 = s0 ?? newEnd;
  const e1 = newEnd;
  const moment = (text: unknown) => parseMoment(text, offsetMs)?.at ?? null;
  const text = (at: Moment, original: string | null | undefined) => (at === null ? original : formatMoment(at));

  const inventories = (Array.isArray(input.inventories) ? input.inventories : []).map((item): PriceInputItem => {
    if (item === null || typeof item !== 'object') return item;
    if (typeof item.fact_end_at === 'string' && item.fact_end_at.trim() !== '') return item;
    const [start, end] = moveItemPeriod(moment(item.start_at), moment(item.end_at), s0, e0, s1, e1);
    return { ...item, start_at: text(start, item.start_at), end_at: text(end, item.end_at) };
  });
  const services = (Array.isArray(input.services) ? input.services : []).map((service): PriceInputService => {
    if (service === null || typeof service !== 'object') return service;
    const start = moment(service.start_at);
    const end = moment(service.end_at);
    const keepStart = start !== null && start !== s0 && s1 <= start;
    const keepEnd = end !== null && end !== e0 && e1 >= end;
    return {
      ...service,
      start_at: start === null || keepStart ? service.start_at : formatMoment(s1),
      end_at: end === null || keepEnd ? service.end_at : formatMoment(e1),
    };
  });
  return { ...input, rent_start: text(s1, input.rent_start), rent_end: formatMoment(e1), inventories, services };
}
