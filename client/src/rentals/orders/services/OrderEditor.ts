import { BehaviorSubject } from 'rxjs';
import { errorStatus } from '../../../services/core/api/utils/errorBody';
import { OrderStatus, RentType, type Order, type OrderItem, type OrderItemUnit, type Unavailability } from '../types/Order';
import type { OrderFields } from '../types/OrderForm';
import type { ServiceLine } from '../types/ServiceLine';
import { clashesByUnit, unitsToCheck } from '../utils/clashMarks';
import { newLineKey, savedIdOfKey, savedLineKey } from '../utils/lineKeys';
import { newServiceLine } from '../utils/newServiceLine';
import { localUnitLine } from '../utils/localUnitLine';
import { endForDefaultPeriod } from '../../pricing';
import { autorenewalEnd } from '../utils/periodRules';
import { clientDiscountRow } from '../utils/clientDiscountRow';
import { moveLinesWithPeriod, moveServicesWithPeriod } from '../utils/moveLinesWithPeriod';
import { normaliseLines, unitIdsWithoutRecord } from '../utils/normaliseLines';
import { fieldsChanged, fieldsFromOrder, orderPatch } from '../utils/orderFields';
import { isEmptyPlan, planLineSave } from '../utils/planLineSave';
import { planServiceSave, serviceChanged, serviceIncomplete } from '../utils/planServiceSave';
import { rebaseLines } from '../utils/rebaseLines';
import { isFlexOrder } from '../utils/flexOrder';
import { editLineEnd, editLineStart } from '../utils/linePeriodEdits';
import { applyPeriodTariffs, notOutLinesOnPeriod, periodChangeLineIds, regularDates, setIdsOf, tariffForPeriod, unsavedPeriodLines, type PeriodTariff } from '../utils/periodTariffs';
import { AgentShare } from './AgentShare';
import { filterKeyFor, filterOf } from './OrderFilterStore';
import type { OrderServices } from './orderServices';
import { runOrderSave, type SaveOutcome } from './runOrderSave';
import { SingleFlightSave } from './SingleFlightSave';
import { readOrderDays } from '../../schedule/services/readOrderDays';
import type { OrderWeekday, PaymentScheduleDay } from '../../schedule/types/Schedule';
import { NO_ORDER_DAYS } from '../../schedule/utils/withDaysOff';

/** A save stopped before sending anything: no rental point, or a required input missing. */
export type EditorSaveResult = SaveOutcome | { ok: false; step: 'validation'; reason: 'rental_point' | 'fields'; created: [] };

export interface OrderEditorState {
  loading: boolean;
  order: Order | null;
  /** The lines as the service last returned them, by line key. */
  loaded: Record<string, OrderItem>;
  /** The working copy of the lines, by line key. */
  lines: Record<string, OrderItem>;
  fields: OrderFields | null;
  /** The order's discount rows, for the editor's totals. */
  discounts: Record<string, unknown>[];
  /** Saved service lines as the service last returned them, by line id. */
  loadedServices: Record<number, ServiceLine>;
  /** The working copy of the saved service lines, by line id. */
  services: Record<number, ServiceLine>;
  /** New service lines not posted yet, by form key. */
  newServices: Record<string, ServiceLine>;
  /** Bookings of other orders per unit id (the clash check's answer). */
  clashes: Map<number, Unavailability[]>;
  saving: boolean;
  /** The last save's failure, until the next save. */
  failure: EditorSaveResult | null;
  dirty: boolean;
  /** A daily order's work pattern (null for other orders). */
  weekday: OrderWeekday | null;
  /** A daily order's payment schedule rows, by date. */
  schedule: PaymentScheduleDay[];
  /** "Flexible" rental: lines may have periods of their own. */
  flexOrder?: boolean;
}

const EMPTY: OrderEditorState = {
  loading: true, order: null, loaded: {}, lines: {}, fields: null, discounts: [], loadedServices: {}, services: {}, newServices: {},
  clashes: new Map(), saving: false, failure: null, dirty: false, ...NO_ORDER_DAYS, flexOrder: false,
};

const CLASH_CHECK_DELAY_MS = 300;

/**
 * The working copy of one open order: load, edit, check clashes and save. Every load and clash
 * check carries a sequence number, so late answers of older requests are dropped.
 */
export class OrderEditor {
  readonly state$ = new BehaviorSubject<OrderEditorState>(EMPTY);
  /** The agent's share; the save writes the amount an unpaid share follows. */
  readonly agentShare: AgentShare;
  private revision = 0;
  private loadSeq = 0;
  private clashSeq = 0;
  private scheduleSeq = 0;
  private periodSeq = 0;
  private clashTimer: ReturnType<typeof setTimeout> | undefined;
  private force = false;
  private readonly units = new Map<number, OrderItemUnit>();
  private readonly gate = new SingleFlightSave<EditorSaveResult>(() => this.saveNow(), () => this.revision);

  constructor(
    readonly orderId: number,
    private readonly services: OrderServices,
    private readonly onlyRentalPoint: () => number | null = () => null,
  ) {
    this.agentShare = new AgentShare(orderId, services.referrals);
  }

  get state(): OrderEditorState {
    return this.state$.value;
  }

  private set(patch: Partial<OrderEditorState>): void {
    const next = { ...this.state, ...patch };
    next.dirty = !!next.order && !!next.fields && (
      fieldsChanged(next.order, next.fields) ||
      !isEmptyPlan(planLineSave(this.orderId, next.loaded, next.lines)) ||
      Object.keys(next.newServices).length > 0 ||
      planServiceSave(this.orderId, next.loadedServices, next.services, {}).patch.length > 0
    );
    this.state$.next(next);
  }

  async load(): Promise<void> {
    const seq = ++this.loadSeq;
    this.set({ loading: true });
    const [order, items, discounts, serviceLines] = await Promise.all([
      this.services.orders.get(this.orderId),
      this.readLines(),
      this.services.orders.listDiscounts(this.orderId),
      this.readServices(),
    ]);
    if (seq !== this.loadSeq) return;
    const scheduleSeq = ++this.scheduleSeq;
    const days = order.type === RentType.DAY ? await readOrderDays(this.services.schedules, this.orderId) : NO_ORDER_DAYS;
    if (seq !== this.loadSeq || scheduleSeq !== this.scheduleSeq) return;
    const loaded = Object.fromEntries(items.map((line) => [savedLineKey(line), line]));
    const loadedServices = servicesById(serviceLines);
    this.set({
      loading: false, order, loaded, lines: { ...loaded }, discounts, loadedServices, services: { ...loadedServices }, newServices: {}, ...days,
      fields: fieldsFromOrder(order, this.onlyRentalPoint()),
      flexOrder: isFlexOrder(order.rent_start, order.rent_end, items, serviceLines),
    });
    this.scheduleClashCheck();
  }

  /** The order's lines with their unit records (known ones are not asked for again). */
  private async readLines(): Promise<OrderItem[]> {
    const items = await this.services.orders.listInventories(this.orderId);
    const missing = unitIdsWithoutRecord(items).filter((id) => !this.units.has(id));
    if (missing.length) {
      const records = await this.services.catalog.units(missing).catch(() => []);
      for (const unit of records) this.units.set(unit.id, unit);
    }
    return normaliseLines(items, this.units);
  }

  /** The order's service lines (none when they cannot be read: a save then leaves them alone). */
  private readServices(): Promise<ServiceLine[]> {
    return this.services.serviceLines.ofOrder(this.orderId).catch(() => []);
  }

  close(): void {
    clearTimeout(this.clashTimer);
    this.loadSeq++;
    this.clashSeq++;
    this.scheduleSeq++;
    this.services.filters.forget(this.orderId);
    this.agentShare.close();
  }

  // ---- edits ----

  private edited(patch: Partial<OrderEditorState>, checkClashes = false): void {
    this.revision++;
    this.set(patch);
    if (checkClashes) this.scheduleClashCheck();
  }

  setFields(changes: Partial<OrderFields>): void {
    const fields = this.state.fields;
    if (!fields) return;
    const next = { ...fields, ...changes };
    if (next.rent_start && next.rent_end && next.rent_end < next.rent_start) {
      if ('rent_start' in changes) next.rent_end = next.rent_start;
      else next.rent_start = next.rent_end;
    }
    const periodMoved = next.rent_start !== fields.rent_start || next.rent_end !== fields.rent_end;
    if (!periodMoved || !next.rent_start || !next.rent_end) {
      this.edited({ fields: next }, periodMoved);
      return;
    }
    const move = <T extends ServiceLine>(lines: Record<string, T>) => moveServicesWithPeriod(lines, fields.rent_start, fields.rent_end, next.rent_start!, next.rent_end!);
    this.edited({
      fields: next,
      lines: moveLinesWithPeriod(this.state.lines, fields.rent_start, fields.rent_end, next.rent_start, next.rent_end),
      services: move(this.state.services),
      newServices: move(this.state.newServices),
    }, true);
  }

  /** Switches autorenewal; switching it on moves the end to the next tariff boundary. */
  setAutorenewal(on: boolean, usualDuration: unknown): void {
    const { fields, order, lines } = this.state;
    if (!fields || !order) return;
    if (!on || !fields.rent_start) {
      this.setFields({ autorenewal: on });
      return;
    }
    this.setFields({ autorenewal: true, rent_end: autorenewalEnd(order.type, fields.rent_start, Object.values(lines), usualDuration) });
  }

  /**
   * Chooses the default time period: the end then covers whole periods of it, the lines that
   * have not gone out take the order's period, and the service names their tariffs for the
   * period (a refusal is thrown to the caller; the new dates stay).
   */
  async setDefaultPeriod(periodId: number | null, periodSeconds: number): Promise<void> {
    const { fields, order } = this.state;
    if (!fields || !order) return;
    const closed = order.deleted || order.status === OrderStatus.CANCELED || order.status === OrderStatus.COMPLETED;
    if (closed || !periodId || periodSeconds <= 0 || !fields.rent_start || !fields.rent_end) {
      this.setFields({ default_tarif_period: periodId });
      return;
    }
    this.setFields({ default_tarif_period: periodId, rent_end: endForDefaultPeriod({ rent_start: fields.rent_start, rent_end: fields.rent_end }, periodSeconds) });
    const { rent_start, rent_end } = this.state.fields!;
    this.edited({ lines: notOutLinesOnPeriod(this.state.lines, rent_start, rent_end) }, true);
    const lineIds = periodChangeLineIds(this.state.lines);
    const unsaved = unsavedPeriodLines(this.state.lines);
    if (!lineIds.length && !Object.keys(unsaved).length) return;
    const seq = ++this.periodSeq;
    const [answer, byKey] = await Promise.all([
      lineIds.length ? this.services.lines.periodChange(this.orderId, { sets: setIdsOf(this.state.lines), inventory_ids: lineIds, time_period: periodId }) : [],
      this.unsavedPeriodTariffs(unsaved, periodId),
    ]);
    // A later choice of period wins over an answer that arrives late.
    if (seq === this.periodSeq) this.edited({ lines: applyPeriodTariffs(this.state.lines, answer, byKey) });
  }

  /** Tariffs of a period for lines the service does not hold yet, from their groups' tariffs (none when the catalogue cannot be read). */
  private async unsavedPeriodTariffs(groupOfKey: Record<string, number>, periodId: number): Promise<Record<string, Omit<PeriodTariff, 'id'>>> {
    const groups = [...new Set(Object.values(groupOfKey))];
    if (!groups.length) return {};
    try {
      const [periods, ...lists] = await Promise.all([this.services.catalog.timePeriods(), ...groups.map((group) => this.services.catalog.tariffsOfGroup(group))]);
      const byGroup = new Map(groups.map((group, index) => [group, tariffForPeriod(lists[index], periods, periodId)]));
      return Object.fromEntries(Object.entries(groupOfKey).flatMap(([key, group]) => {
        const tariff = byGroup.get(group);
        return tariff ? [[key, tariff]] : [];
      }));
    } catch {
      return {};
    }
  }

  /** Switches between "Regular" and "Flexible"; back to Regular every live line and service is on the order's dates. */
  setFlexOrder(flex: boolean): void {
    const { fields } = this.state;
    if (!fields) return;
    if (flex) {
      this.set({ flexOrder: true });
      return;
    }
    const { rent_start: start, rent_end: end } = fields;
    this.edited({
      flexOrder: false,
      lines: regularDates(this.state.lines, start, end),
      services: regularDates(this.state.services, start, end),
      newServices: regularDates(this.state.newServices, start, end),
    }, true);
  }

  /** Gives one line its own start or end; linked lines follow and the order's period widens to hold it. */
  setLinePeriod(key: string, edge: 'start_at' | 'end_at', moment: string): void {
    const { fields, lines } = this.state;
    if (!fields || !lines[key]) return;
    const edit = (edge === 'start_at' ? editLineStart : editLineEnd)(lines, key, moment, fields.rent_start, fields.rent_end);
    this.edited({ lines: edit.lines, fields: { ...fields, rent_start: edit.rent_start, rent_end: edit.rent_end } }, true);
  }

  /** Sets or clears the client and writes it to the order at once; a chosen client's discount rule joins the order. */
  async setClient(clientId: number | null, discountRule?: { id: number; deleted?: boolean } | null): Promise<void> {
    const fields = this.state.fields;
    if (!fields) return;
    this.edited({ fields: { ...fields, client: clientId } });
    const order = await this.services.orders.patch(this.orderId, { client: clientId });
    const current = this.state.order;
    if (current) this.set({ order: { ...current, client: order?.client ?? clientId } });
    const row = clientId === null ? null : clientDiscountRow(this.orderId, discountRule, this.state.discounts);
    if (row) this.set({ discounts: [...this.state.discounts, await this.services.orders.postDiscount(row)] });
  }

  /** Takes the discount rows as the service now holds them (the rows editor writes them itself). */
  setDiscounts(discounts: Record<string, unknown>[]): void {
    this.set({ discounts });
  }

  updateService(id: number, changes: Partial<ServiceLine>): void {
    const line = this.state.services[id];
    if (line) this.edited({ services: { ...this.state.services, [id]: { ...line, ...changes } } });
  }

  /** Deletes a saved service line at once (the caller has asked for confirmation). */
  async removeService(id: number): Promise<void> {
    await this.services.serviceLines.delete(id);
    const { [id]: _gone, ...services } = this.state.services;
    const { [id]: _loaded, ...loadedServices } = this.state.loadedServices;
    this.edited({ services, loadedServices });
  }

  /** Puts a new service on the order at the order's dates; its tariff is then chosen on the line. */
  addService(service: { id: number; name?: string }): void {
    const fields = this.state.fields;
    if (fields) this.edited({ newServices: { ...this.state.newServices, [newLineKey()]: newServiceLine(service, fields) } });
  }

  updateNewService(key: string, changes: Partial<ServiceLine>): void {
    const line = this.state.newServices[key];
    if (line) this.edited({ newServices: { ...this.state.newServices, [key]: { ...line, ...changes } } });
  }

  removeNewService(key: string): void {
    const { [key]: _removed, ...newServices } = this.state.newServices;
    this.edited({ newServices });
  }

  updateLine(key: string, changes: Partial<OrderItem>): void {
    const line = this.state.lines[key];
    if (line) this.edited({ lines: { ...this.state.lines, [key]: { ...line, ...changes } } }, 'start_at' in changes || 'end_at' in changes);
  }

  removeLine(key: string): void {
    this.queueDeleteByKeys([key]);
  }

  /** Drops lines from the form; the saved ones among them are deleted by the next save. */
  queueDeleteByKeys(keys: string[]): void {
    const lines = { ...this.state.lines };
    for (const key of keys) delete lines[key];
    this.edited({ lines }, true);
    void this.storeExcluded(lines).catch(() => undefined);
  }

  /**
   * Deletes lines at once (the caller has asked for confirmation): saved ones on the service,
   * new ones only from the form. A refusal is thrown to the caller and the form keeps them.
   */
  async deleteLines(keys: string[]): Promise<void> {
    const ids = [...new Set(keys.filter((key) => this.state.lines[key]?.id != null && savedIdOfKey(key) === this.state.lines[key].id).map(savedIdOfKey))] as number[];
    if (ids.length) await this.services.lines.bulkDelete(this.orderId, ids);
    const lines = { ...this.state.lines };
    const loaded = { ...this.state.loaded };
    for (const key of keys) delete lines[key];
    for (const [key, line] of Object.entries(loaded)) if (line.id != null && ids.includes(line.id)) delete loaded[key];
    this.edited({ lines, loaded }, true);
    void this.storeExcluded(lines).catch(() => undefined);
  }

  /** Drops and puts lines in one edit (set members come and go together); the pickers then leave out the new units. */
  replaceLines(remove: string[], add: Record<string, OrderItem>): void {
    const lines = { ...this.state.lines };
    for (const key of remove) delete lines[key];
    Object.assign(lines, add);
    this.edited({ lines }, true);
    void this.storeExcluded(lines).catch(() => undefined);
  }

  /** Puts another unit of the same group on a line, clears the clash marks, and saves. */
  async replaceUnit(key: string, unit: OrderItemUnit): Promise<EditorSaveResult | null> {
    const line = this.state.lines[key];
    if (!line || line.exchange != null) return null;
    this.units.set(unit.id, unit);
    const lines = { ...this.state.lines, [key]: { ...line, inventory: unit, inventory_group: line.inventory_group ?? unit.group ?? null } };
    this.edited({ lines, clashes: new Map() });
    void this.storeExcluded(lines).catch(() => undefined);
    return this.save();
  }

  /**
   * Splits a saved line for a new tariff: the service ends it now and starts its successor;
   * the lines are read again (the form keeps other edits) and the editor saves.
   */
  async replaceTariff(key: string): Promise<EditorSaveResult | null> {
    const line = this.state.lines[key];
    if (!line || line.id == null || line.exchange != null) return null;
    await this.services.lines.exchange(line.id);
    await this.refreshLines();
    return this.save();
  }

  /** Reads the lines again, keeping the form's edits on top. */
  private async refreshLines(): Promise<void> {
    const seq = ++this.loadSeq;
    const items = await this.readLines();
    if (seq !== this.loadSeq) return;
    this.set(rebaseLines(this.state.lines, this.state.loaded, items));
  }

  /** Adds a unit: the service proposes its line (tariff and price for the order's period). */
  async addUnit(unit: OrderItemUnit): Promise<void> {
    const fields = this.state.fields;
    if (!fields || unit.group == null) return;
    this.units.set(unit.id, unit);
    const proposed = await this.proposeUnitLines(unit, fields);
    const added: Record<string, OrderItem> = {};
    for (const line of proposed) {
      const withUnit: OrderItem = {
        ...line,
        id: null,
        inventory: line.inventory && typeof line.inventory === 'object' ? line.inventory : unit,
        inventory_group: line.inventory_group ?? unit.group,
        start_at: line.start_at ?? fields.rent_start,
        end_at: line.end_at ?? fields.rent_end,
      };
      added[newLineKey(withUnit.inventory?.id)] = withUnit;
    }
    const lines = { ...this.state.lines, ...added };
    this.edited({ lines }, true);
    await this.storeExcluded(lines).catch(() => undefined);
  }

  /**
   * The service proposes the line of a chosen unit (its tariff for the order's period); where
   * it offers no proposals the line is built from the product's tariffs here.
   */
  private async proposeUnitLines(unit: OrderItemUnit, fields: OrderFields): Promise<OrderItem[]> {
    try {
      return await this.services.lines.postGroup(this.orderId, {
        group: unit.group!,
        count: 1,
        inventory_id: unit.id,
        time_period: fields.default_tarif_period,
        start_at: fields.rent_start,
        end_at: fields.rent_end,
        exclude_ids: this.unitIds(this.state.lines),
      });
    } catch (error) {
      const status = errorStatus(error);
      if (status !== 404 && status !== 405) throw error;
      const tariffs = await this.services.catalog.tariffsOfGroup(unit.group!);
      const periods = await this.services.catalog.timePeriods();
      return [localUnitLine(unit, tariffs, periods, fields.default_tarif_period, fields.rent_start, fields.rent_end)];
    }
  }

  private unitIds(lines: Record<string, OrderItem>): number[] {
    return [...new Set(Object.values(lines).flatMap((line) => (line.inventory ? [line.inventory.id] : [])))];
  }

  /** The units already on the order, for the pickers to leave out. */
  storeExcluded(lines = this.state.lines): Promise<void> {
    return this.services.filters.store(filterKeyFor(this.orderId, 'exclude'), filterOf('exclude', this.unitIds(lines)));
  }

  /**
   * Reads the order's record and a daily order's schedule again (totals and schedule rows follow
   * penalties and deposits), keeping the edits.
   */
  async refreshOrder(): Promise<void> {
    const seq = this.loadSeq;
    const [order] = await Promise.all([this.services.orders.get(this.orderId), this.refreshSchedule()]);
    if (seq === this.loadSeq && this.state.order) this.set({ order });
  }

  // ---- daily orders ----

  /** Reads a daily order's pattern and schedule again (the service rebuilds the rows on every change). */
  async refreshSchedule(): Promise<void> {
    const seq = ++this.scheduleSeq;
    const order = this.state.order;
    const days = order?.type === RentType.DAY ? await readOrderDays(this.services.schedules, this.orderId) : NO_ORDER_DAYS;
    if (seq === this.scheduleSeq) this.set(days);
  }

  /** Saves the work pattern (a refusal is thrown to the caller), then reads the rebuilt schedule. */
  async saveWeekday(weekday: OrderWeekday): Promise<void> {
    const saved = await this.services.schedules.patchWeekday(this.orderId, weekday);
    this.set({ weekday: saved });
    await this.refreshSchedule();
  }

  /** Marks a schedule row as a day off or a working day; the schedule and the order's totals are read again. */
  async setDayOff(rowId: number, weekend: boolean): Promise<void> {
    await this.services.schedules.patchRow(rowId, weekend);
    const [order] = await Promise.all([this.services.orders.get(this.orderId).catch(() => null), this.refreshSchedule()]);
    if (order && this.state.order) this.set({ order });
  }

  // ---- clash check ----

  private scheduleClashCheck(): void {
    clearTimeout(this.clashTimer);
    this.clashTimer = setTimeout(() => void this.checkClashes(), CLASH_CHECK_DELAY_MS);
  }

  async checkClashes(): Promise<void> {
    const seq = ++this.clashSeq;
    const { order, lines, fields } = this.state;
    if (!order || !fields) return;
    const units = unitsToCheck(lines, order.status, fields.rent_start, fields.rent_end);
    if (!units) {
      this.set({ clashes: new Map() });
      return;
    }
    const key = filterKeyFor(this.orderId, 'clash');
    try {
      await this.services.filters.store(key, filterOf('clash', units));
      const rows = await this.services.lines.unavailables(this.orderId, fields.rent_start!, fields.rent_end!, key);
      if (seq === this.clashSeq) this.set({ clashes: clashesByUnit(rows, this.orderId) });
    } catch {
      // The check is advice; the service checks again on save.
    }
  }

  // ---- save ----

  /** One save at a time; `force` books units even where another order holds them. */
  save(force = false): Promise<EditorSaveResult> {
    if (force) this.force = true;
    return this.gate.request();
  }

  private async saveNow(): Promise<EditorSaveResult> {
    const force = this.force;
    this.force = false;
    const { fields, loaded, lines } = this.state;
    if (!fields) return { ok: false, step: 'validation', reason: 'rental_point', created: [] };
    if (!fields.rental_point) {
      const failure: EditorSaveResult = { ok: false, step: 'validation', reason: 'rental_point', created: [] };
      this.set({ failure });
      return failure;
    }
    const { services, newServices, loadedServices } = this.state;
    if ([...Object.values(services), ...Object.values(newServices)].some(serviceIncomplete)) {
      const failure: EditorSaveResult = { ok: false, step: 'validation', reason: 'fields', created: [] };
      this.set({ failure });
      return failure;
    }
    const startedAt = this.revision;
    this.set({ saving: true, failure: null });
    const plan = planLineSave(this.orderId, loaded, lines);
    const { orders, lines: lineApi, serviceLines } = this.services;
    const outcome = await runOrderSave(plan, orderPatch(fields), {
      bulkDelete: (ids) => lineApi.bulkDelete(this.orderId, ids),
      bulkUpdate: (items, forced) => lineApi.bulkUpdate(this.orderId, items, forced),
      bulkCreate: (items, forced) => lineApi.bulkCreate(this.orderId, items, forced),
      patchService: (id, body) => serviceLines.patchLine(id, body),
      postService: (body) => serviceLines.postLine(body),
      patchOrder: (patch) => orders.patch(this.orderId, patch),
      afterOrder: () => this.agentShare.saveWithOrder(),
    }, force, planServiceSave(this.orderId, loadedServices, services, newServices));
    await this.reloadAfterSave(startedAt, outcome.ok).catch(() => undefined);
    this.set({ saving: false, failure: outcome.ok ? null : outcome });
    return outcome;
  }

  /**
   * Re-reads the order after a save, whether or not it went through, keeping what was edited
   * meanwhile (and what a failed save did not write) on top of what the service now holds.
   */
  private async reloadAfterSave(startedAt: number, saved: boolean): Promise<void> {
    const seq = ++this.loadSeq;
    const [order, items, serviceLines] = await Promise.all([this.services.orders.get(this.orderId), this.readLines(), this.readServices()]);
    if (seq !== this.loadSeq) return;
    const { lines, loaded } = rebaseLines(this.state.lines, this.state.loaded, items);
    const untouched = this.revision === startedAt && !this.state.failure;
    const fields = untouched && this.state.fields && !fieldsChanged(order, this.state.fields) ? fieldsFromOrder(order) : this.state.fields;
    this.set({ order, loaded, lines, fields, ...rebaseServices(this.state, serviceLines, saved && this.revision === startedAt) });
    this.scheduleClashCheck();
    void this.refreshSchedule().catch(() => undefined);
  }
}

const servicesById = (lines: ServiceLine[]): Record<number, ServiceLine> =>
  Object.fromEntries(lines.filter((line) => line.id != null).map((line) => [line.id, line]));

/**
 * The form's service lines on top of a fresh read: a saved line the user edited keeps the
 * form's copy unless everything was saved and nothing edited since; others take the service's
 * copy, lines the form never knew join it, and a new line leaves the form once the service
 * holds a line posted under its key.
 */
function rebaseServices(state: OrderEditorState, fresh: ServiceLine[], allSaved: boolean) {
  const loadedServices = servicesById(fresh);
  const services: Record<number, ServiceLine> = {};
  for (const line of Object.values(loadedServices)) {
    const form = state.services[line.id!];
    const before = state.loadedServices[line.id!];
    const edited = !!form && (!before || serviceChanged(before, form));
    services[line.id!] = edited && !allSaved ? form : line;
  }
  const postedKeys = new Set(fresh.map((line) => line.key).filter(Boolean));
  const newServices = Object.fromEntries(Object.entries(state.newServices).filter(([key]) => !postedKeys.has(key)));
  return { loadedServices, services, newServices };
}
