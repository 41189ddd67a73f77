import type { Tariff, TariffFormRow } from './Tariff';

export enum InventoryGroupType {
  RENT = 0,
  SELL = 1,
}

/** A product: what a thing is, with the units of it counted. */
export interface InventoryGroup {
  id: number;
  name: string;
  type: InventoryGroupType;
  category: number | null;
  unique_id: string | null;
  comment?: string;
  lifetime?: number | null;
  image?: string | null;
  extra: Record<string, unknown>;
  inventories_count?: number;
  inventories_free?: number;
  tarifs?: Pick<Tariff, 'id' | 'name' | 'price' | 'time_period'>[];
  has_sublease?: boolean;
  disabled?: boolean;
  created_at?: string;
}

/** The first units of a new product. */
export interface InventoryForm {
  count: number;
  rental_point: number | null;
  buy_price?: string | null;
  buy_date?: string | null;
  sublease_user?: number | null;
  sublease_percent?: string | number | null;
}

export interface InventoryGroupCreate extends Partial<Omit<InventoryGroup, 'id'>> {
  tarif_form?: TariffFormRow[];
  inventory_form?: InventoryForm;
  rental_point?: number;
}

export interface GroupStatusRow {
  group: number;
  status: number;
  count: number;
}
