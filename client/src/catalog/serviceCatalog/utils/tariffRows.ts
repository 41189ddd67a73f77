import type { ServiceTariff, ServiceTariffBody } from '../types/Service';

/** A tariff row of the service form. */
export interface TariffRow {
  /** The saved tariff's id as text, or a random key for a row not saved yet. */
  key: string;
  id: number | null;
  name: string;
  price: string;
  duriation: number | null;
  one_time_payment: boolean;
}

export type TariffStep =
  | { kind: 'create'; key: string; body: ServiceTariffBody }
  | { kind: 'patch'; id: number; body: ServiceTariffBody };

const KEY_LETTERS = 'abcdefghijklmnopqrstuvwxyz0123456789';

/** A key for an unsaved row: six letters and digits, never all digits (so never a saved id). */
export function newRowKey(random: () => number = Math.random): string {
  const chars = Array.from({ length: 6 }, () => KEY_LETTERS[Math.floor(random() * KEY_LETTERS.length) % KEY_LETTERS.length]);
  if (chars.every((char) => /\d/.test(char))) chars[0] = 'k';
  return chars.join('');
}

export const emptyRow = (name = '', random?: () => number): TariffRow => ({
  key: newRowKey(random), id: null, name, price: '', duriation: null, one_time_payment: false,
});

const byOrder = (a: ServiceTariff, b: ServiceTariff) => (a.order ?? 0) - (b.order ?? 0) || a.id - b.id;

/** The form's rows of a loaded service; a service without tariffs gets one empty row (named "1" when new). */
export function rowsOfService(tariffs: ServiceTariff[] | undefined, isNew: boolean): TariffRow[] {
  const rows = [...(tariffs ?? [])].sort(byOrder).map((tariff) => ({
    key: String(tariff.id),
    id: tariff.id,
    name: tariff.name ?? '',
    price: tariff.price == null ? '' : String(tariff.price),
    duriation: tariff.duriation ?? null,
    one_time_payment: !!tariff.one_time_payment,
  }));
  return rows.length ? rows : [emptyRow(isNew ? '1' : '')];
}

/** What a row writes at its position: a one-time row carries no period. */
export function tariffBody(row: TariffRow, position: number): ServiceTariffBody {
  return {
    name: row.name.trim(),
    price: row.price.trim(),
    duriation: row.one_time_payment ? null : row.duriation,
    one_time_payment: row.one_time_payment,
    order: position + 1,
  };
}

const samePrice = (a: unknown, b: unknown) => {
  const x = Number(a);
  const y = Number(b);
  return Number.isFinite(x) && Number.isFinite(y) ? x === y : String(a ?? '') === String(b ?? '');
};

function unchanged(body: ServiceTariffBody, loaded: ServiceTariff): boolean {
  return (
    body.name === (loaded.name ?? '') &&
    samePrice(body.price, loaded.price) &&
    body.duriation === (loaded.one_time_payment ? null : loaded.duriation ?? null) &&
    body.one_time_payment === !!loaded.one_time_payment &&
    body.order === loaded.order
  );
}

/** The tariff writes of a save, in row order: new rows are created, saved rows patched only when something changed. */
export function planTariffSave(rows: TariffRow[], loaded: ServiceTariff[]): TariffStep[] {
  const byId = new Map(loaded.map((tariff) => [tariff.id, tariff]));
  const steps: TariffStep[] = [];
  rows.forEach((row, position) => {
    const body = tariffBody(row, position);
    const before = row.id != null ? byId.get(row.id) : undefined;
    if (!before) steps.push({ kind: 'create', key: row.key, body });
    else if (!unchanged(body, before)) steps.push({ kind: 'patch', id: before.id, body });
  });
  return steps;
}

/** Whether a row can be saved: a name, a price of 0 or more, and a period unless it is one-time. */
export function rowComplete(row: TariffRow): boolean {
  const price = row.price.trim();
  return !!row.name.trim() && price !== '' && Number.isFinite(Number(price)) && Number(price) >= 0 && (row.one_time_payment || row.duriation != null);
}
