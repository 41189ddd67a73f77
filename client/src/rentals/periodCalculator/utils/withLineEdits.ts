import type { PriceInput } from '../../pricing';
import type { LineTariffEdit } from './applyPlan';

/** The price input with the tariffs typed in the calculator. */
export function withLineEdits(input: PriceInput, edits: Record<string, LineTariffEdit>): PriceInput {
  if (!Object.keys(edits).length) return input;
  const inventories = (input.inventories ?? []).map((item) => {
    const edit = item && item.key != null ? edits[String(item.key)] : undefined;
    return edit ? { ...item, tarif_price: edit.tarif_price, tarif_duration: edit.tarif_duration } : item;
  });
  return { ...input, inventories };
}
