import { durationSeconds } from '../../../catalog/utils/duration';
import type { OrderItem } from '../../orders/types/Order';
import type { OrderWeekday } from '../../schedule/types/Schedule';
import { sameMoney } from '../../pricing';

/** A tariff price and duration typed for a line in the calculator. */
export interface LineTariffEdit {
  tarif_price: string;
  tarif_duration: string;
}

export interface ApplyPlan {
  /** The pattern to save first (null when unchanged). */
  weekday: OrderWeekday | null;
  /** Lines whose tariff was changed: they become manual prices. */
  lines: { key: string; changes: Pick<OrderItem, 'tarif' | 'tarif_price' | 'tarif_duration'> }[];
  /** The order's new end (null when it stays). */
  end: string | null;
}

const EVERY_DAY = { work_days: 7, rest_days: 0, rest_weekdays: [] as number[] };

const priceChanged = (a: unknown, b: unknown) => !sameMoney(a, b);

/** What Apply does: the changed pattern, the lines whose price or duration changed, the new end. */
export function applyPlan(options: {
  savedWeekday: OrderWeekday | null;
  chosenWeekday: OrderWeekday | null;
  lines: Record<string, OrderItem>;
  edits: Record<string, LineTariffEdit>;
  currentEnd: string | null;
  end: string | null;
}): ApplyPlan {
  const { savedWeekday, chosenWeekday, lines, edits, currentEnd, end } = options;
  // An order without a record of its own works every day: choosing that again writes nothing
  // (a record would also start counting its days off for services).
  const saved = savedWeekday ?? EVERY_DAY;
  const patternChanged = !!chosenWeekday && (
    saved.work_days !== chosenWeekday.work_days || saved.rest_days !== chosenWeekday.rest_days ||
    JSON.stringify([...(saved.rest_weekdays ?? [])].sort((a, b) => a - b)) !== JSON.stringify(chosenWeekday.rest_weekdays)
  );
  const changedLines = Object.entries(edits).flatMap(([key, edit]) => {
    const line = lines[key];
    if (!line) return [];
    const changed = priceChanged(line.tarif_price, edit.tarif_price) || durationSeconds(line.tarif_duration) !== durationSeconds(edit.tarif_duration);
    return changed ? [{ key, changes: { tarif: null, tarif_price: edit.tarif_price, tarif_duration: edit.tarif_duration } }] : [];
  });
  const endMoved = !!end && (!currentEnd || Date.parse(end) !== Date.parse(currentEnd));
  return { weekday: patternChanged ? chosenWeekday : null, lines: changedLines, end: endMoved ? end : null };
}

export interface ApplyActions {
  saveWeekday(weekday: OrderWeekday): Promise<void>;
  updateLine(key: string, changes: ApplyPlan['lines'][number]['changes']): void;
  setEnd(end: string): void;
}

/**
 * Carries out a plan in its order: the pattern first (a refusal stops everything), then the
 * lines' prices, then the end, which moves the lines with the order.
 */
export async function runApplyPlan(plan: ApplyPlan, actions: ApplyActions): Promise<'applied' | 'pattern_failed'> {
  if (plan.weekday) {
    try {
      await actions.saveWeekday(plan.weekday);
    } catch {
      return 'pattern_failed';
    }
  }
  for (const line of plan.lines) actions.updateLine(line.key, line.changes);
  if (plan.end) actions.setEnd(plan.end);
  return 'applied';
}
