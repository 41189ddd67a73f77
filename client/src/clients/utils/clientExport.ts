import type { Client, Rating } from '../types/Client';

export interface ExportContext {
  isTaxi: boolean;
  ratings: Record<string, Rating>;
  attractions: Record<string, { name?: string; label?: string }>;
  typeName(type: number): string;
  date(value: unknown): string;
}

/** The export's column keys, in order (taxi tenants see rental time and balance instead). */
export function clientExportKeys(isTaxi: boolean): string[] {
  return isTaxi
    ? ['id', 'name', 'type', 'phone', 'created_at', 'ticks', 'last_rent_date', 'attraction', 'total_time', 'balance']
    : ['id', 'name', 'type', 'phone', 'created_at', 'ticks', 'bonus', 'last_rent_date', 'attraction', 'orders_count', 'orders_amount'];
}

const money = (value: unknown) => {
  const number = Number(value);
  return value === null || value === undefined || value === '' || !Number.isFinite(number) ? 0 : number;
};

/** One client as an export row (numbers stay numbers, so the spreadsheet can sum them). */
export function clientExportRow(client: Client, context: ExportContext): Record<string, unknown> {
  const attraction = client.attraction === null || client.attraction === undefined ? undefined : context.attractions[client.attraction];
  return {
    id: client.id,
    name: client.name,
    type: context.typeName(client.type),
    phone: client.phone,
    created_at: context.date(client.created_at),
    ticks: (client.ticks ?? [])
      .map((relation) => context.ratings[relation.tick]?.name)
      .filter(Boolean)
      .join(', '),
    bonus: money(client.bonus?.amount),
    last_rent_date: context.date(client.last_rent_date),
    attraction: attraction?.label ?? attraction?.name ?? '',
    orders_count: client.orders_count ?? 0,
    orders_amount: money(client.orders_amount),
    total_time: client.total_time ?? '',
    balance: money(client.balance?.balance),
  };
}
