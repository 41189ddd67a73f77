import { BehaviorSubject } from 'rxjs';
import type { InventoryGroup } from '../../../catalog';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import type { OrderLinesResource } from '../../orders/services/OrderLinesResource';
import type { OrderItem } from '../../orders/types/Order';
import { groupTariffMap, type GroupEntry } from '../utils/groupEntries';
import { mergeProposedGroupLines } from '../utils/mergeProposedGroupLines';
import type { OrderGroupsResource } from './OrderGroupsResource';

/** The price a tariff puts on a line. */
export type TariffValues = Pick<OrderItem, 'tarif' | 'tarif_price' | 'tarif_duration'>;

const unitIds = (lines: Record<string, OrderItem>) => [...new Set(Object.values(lines).flatMap((line) => (line.inventory ? [line.inventory.id] : [])))];

/**
 * The products side of one open order: the product records its lines refer to (`groupMap`),
 * each product's tariff (`inventoryGroupTarifMap`), adding a quantity of a product through the
 * service's proposal, and removing or re-pricing a product's lines.
 */
export class OrderGroups {
  /** Product records by id, for names and images. */
  readonly groups$ = new BehaviorSubject<Record<number, InventoryGroup>>({});
  /** Tariffs chosen for products on this order since it was read; others follow their first line. */
  readonly tariffs$ = new BehaviorSubject<Record<number, number | null>>({});
  private seq = 0;
  /** Products whose record was asked for one by one (a failure is not asked again). */
  private readonly asked = new Set<number>();
  /** Whether the order's product list has been read once (until then every product looks missing). */
  private read = false;

  constructor(
    private readonly editor: OrderEditor,
    private readonly resource: OrderGroupsResource,
    private readonly lines: Pick<OrderLinesResource, 'postGroup'>,
    /** Whether proposed lines keep their units (`order_inventory_occupation`). */
    private readonly keepUnits: () => boolean,
  ) {}

  get groups(): Record<number, InventoryGroup> {
    return this.groups$.value;
  }

  /** Each product's tariff: the one chosen here, else its first line's. */
  tariffs(): Record<number, number | null> {
    return { ...groupTariffMap(this.editor.state.lines), ...this.tariffs$.value };
  }

  /** Reads the product records of the order's lines (a failure keeps what is known). */
  async load(): Promise<void> {
    const seq = ++this.seq;
    const records = await this.resource.listGroups(this.editor.orderId).catch(() => null);
    if (seq !== this.seq) return;
    this.read = true;
    if (!records) return;
    this.tariffs$.next({});
    this.remember(...records);
  }

  /** Reads the records of products whose lines are not saved yet (the order's list does not hold them). */
  async fetchMissing(ids: number[]): Promise<void> {
    if (!this.read) return;
    const missing = ids.filter((id) => !(id in this.groups) && !this.asked.has(id));
    if (!missing.length) return;
    for (const id of missing) this.asked.add(id);
    const records = await Promise.all(missing.map((id) => this.resource.getGroup(id).catch(() => null)));
    this.remember(...records.filter((record): record is InventoryGroup => !!record));
  }

  remember(...groups: InventoryGroup[]): void {
    if (groups.length) this.groups$.next({ ...this.groups, ...Object.fromEntries(groups.map((group) => [group.id, group])) });
  }

  /**
   * Asks the service for `count` lines of a product (units fitting `filter`, leaving out those
   * on the order) at the order's default period and dates, and puts them on the order; answers
   * how many lines were added. Failures go to the caller with the form unchanged.
   */
  async addQuantity(group: InventoryGroup | number, count: number, filter: Record<string, unknown> = {}): Promise<number> {
    const { fields, lines } = this.editor.state;
    if (!fields || count < 1) return 0;
    const groupId = typeof group === 'number' ? group : group.id;
    if (typeof group !== 'number') this.remember(group);
    const proposed = await this.lines.postGroup(this.editor.orderId, {
      group: groupId,
      count,
      filter,
      time_period: fields.default_tarif_period,
      start_at: fields.rent_start,
      end_at: fields.rent_end,
      exclude_ids: unitIds(lines),
    });
    const added = mergeProposedGroupLines(this.editor.state.lines, proposed, groupId, fields, this.keepUnits());
    if (proposed.length) this.tariffs$.next({ ...this.tariffs$.value, [groupId]: proposed[0].tarif ?? null });
    this.editor.replaceLines([], added);
    return Object.keys(added).length;
  }

  /** One more line like the product's last one (its unit's custom-field values as the filter). */
  addOneMore(entry: GroupEntry): Promise<number> {
    const last = this.editor.state.lines[entry.keys[entry.keys.length - 1]];
    const extra = last?.inventory?.extra;
    return this.addQuantity(entry.groupId, 1, extra && typeof extra === 'object' ? { ...(extra as Record<string, unknown>) } : {});
  }

  /**
   * Removes the product's last line as deleting that line does: a saved line is deleted on the
   * service at once (a refusal is thrown and the line stays).
   */
  async removeLast(entry: GroupEntry): Promise<void> {
    const key = entry.keys[entry.keys.length - 1];
    if (key) await this.editor.deleteLines([key]);
  }

  /** Removes every line of the product, as deleting them does. */
  removeAll(entry: GroupEntry): Promise<void> {
    return this.editor.deleteLines(entry.keys);
  }

  /** Puts one tariff on every line of the product that has not been returned. */
  applyTariff(entry: GroupEntry, values: TariffValues): void {
    const lines = this.editor.state.lines;
    const changed: Record<string, OrderItem> = {};
    for (const key of entry.keys) {
      const line = lines[key];
      if (line && !line.fact_end_at) changed[key] = { ...line, ...values };
    }
    this.tariffs$.next({ ...this.tariffs$.value, [entry.groupId]: values.tarif });
    if (Object.keys(changed).length) this.editor.replaceLines([], changed);
  }
}
