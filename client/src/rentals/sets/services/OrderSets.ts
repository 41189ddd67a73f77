import { BehaviorSubject } from 'rxjs';
import type { InventorySet, SetPrice } from '../../../catalog/sets';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import { OrderStatus, type OrderItem } from '../../orders/types/Order';
import { mergeProposedSetLines } from '../utils/mergeProposedSetLines';
import { setInstances, type SetInstance } from '../utils/setInstances';
import { priceSetInstance, setPriceForPeriod } from '../utils/setPricing';
import type { OrderSetsResource } from './OrderSetsResource';

export type SetFilter = { count: number; filter: Record<string, unknown> };

const unitIds = (lines: Record<string, OrderItem>) => [...new Set(Object.values(lines).flatMap((line) => (line.inventory ? [line.inventory.id] : [])))];

/**
 * The sets side of one open order: the set records its lines refer to, adding sets through the
 * service's proposal, removing a whole set, and pricing a set instance from a set price.
 */
export class OrderSets {
  /** Set records by id, for names, images, prices and members. */
  readonly sets$ = new BehaviorSubject<Record<number, InventorySet>>({});
  private seq = 0;

  constructor(
    private readonly editor: OrderEditor,
    private readonly resource: OrderSetsResource,
  ) {}

  get sets(): Record<number, InventorySet> {
    return this.sets$.value;
  }

  /** Reads the set records of the order's sets (a failure keeps what is known). */
  async load(): Promise<void> {
    const seq = ++this.seq;
    const records = await this.resource.listSets(this.editor.orderId).catch(() => null);
    if (seq !== this.seq || !records) return;
    this.sets$.next({ ...this.sets, ...Object.fromEntries(records.map((set) => [set.id, set])) });
  }

  remember(set: InventorySet): void {
    this.sets$.next({ ...this.sets, [set.id]: set });
  }

  /** Asks the service for member lines of `filters` (Σ counts sets) and puts them on the order. */
  async add(set: InventorySet, filters: SetFilter[]): Promise<number> {
    const { fields, lines } = this.editor.state;
    if (!fields) return 0;
    this.remember(set);
    const proposed = await this.resource.postSet(this.editor.orderId, {
      set: set.id,
      time_period: fields.default_tarif_period,
      start_at: fields.rent_start,
      end_at: fields.rent_end,
      filters,
      exclude_ids: unitIds(lines),
    });
    const added = mergeProposedSetLines(this.editor.state.lines, proposed, set.id, fields);
    this.editor.replaceLines([], added);
    return Object.keys(added).length;
  }

  /** Removes every line of a set instance. */
  remove(instance: SetInstance): void {
    this.editor.replaceLines([...instance.lineKeys, ...instance.replacedKeys], {});
  }

  /** Replaces an instance's lines by `lines` (the set-choice dialog's result). */
  replaceInstance(instance: SetInstance | null, lines: Record<string, OrderItem>): void {
    const keep = new Set(Object.keys(lines));
    this.editor.replaceLines(instance ? instance.lineKeys.filter((key) => !keep.has(key)) : [], lines);
  }

  /** Prices an instance's lines that are not issued yet from a set price. */
  applyPrice(instance: SetInstance, price: SetPrice): void {
    const set = this.sets[instance.setId];
    const lines = this.editor.state.lines;
    if (!set) return;
    const prices = priceSetInstance(set, price, lines, instance.lineKeys);
    const changed: Record<string, OrderItem> = {};
    for (const [key, values] of Object.entries(prices)) {
      const line = lines[key];
      if (line && !line.fact_start_at && !line.fact_end_at) changed[key] = { ...line, ...values };
    }
    if (Object.keys(changed).length) this.editor.replaceLines([], changed);
  }

  /** Re-prices every set of the order for a new default period (sets without a price for it stay). */
  repriceForPeriod(periodId: number | null): void {
    const order = this.editor.state.order;
    if (!order || periodId == null || order.deleted || order.status === OrderStatus.CANCELED || order.status === OrderStatus.COMPLETED) return;
    for (const instance of setInstances(this.editor.state.lines)) {
      const set = this.sets[instance.setId];
      const price = set ? setPriceForPeriod(set, periodId) : null;
      if (price) this.applyPrice(instance, price);
    }
  }
}
