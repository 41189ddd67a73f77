import type { Tariff } from './Tariff';

export type VehicleType = 'CAR' | 'SCOOTER' | 'MOTORCYCLE';
export const VEHICLE_TYPES: VehicleType[] = ['CAR', 'SCOOTER', 'MOTORCYCLE'];

export interface VehicleData {
  id?: number;
  type: VehicleType;
  brand?: string | null;
  model?: string | null;
  number?: string | null;
  tech_passport?: string | null;
}

export interface Sublease {
  id: number;
  inventory: number;
  user: number;
  percent: string | number;
  start_at: string | null;
  end_at: string | null;
  is_current?: boolean;
}

/** One countable piece of a product (or a unit standing alone). */
export interface Inventory {
  id: number;
  name: string;
  group: number | null;
  unique_id: string;
  rental_point: number | null;
  category: number | null;
  comment?: string;
  status: number;
  state: number | null;
  buy_price?: string | null;
  buy_date?: string | null;
  lifetime?: number | null;
  stock_price?: string | null;
  image?: string | null;
  extra: Record<string, unknown>;
  car?: VehicleData | null;
  deleted?: boolean;
  subleases?: Sublease[];
  current_client?: { id: number; name: string; phone?: string } | null;
  tarifs?: Tariff[];
  created_at?: string;
}

export interface StatisticsBlock {
  count: number;
  count_free: number;
  count_reserved: number;
  count_inrent: number;
  count_broken: number;
  count_repair: number;
  count_warehouse: number;
}

export interface InventoryStatistics {
  company: StatisticsBlock;
  sublease: StatisticsBlock;
  /** Number of rentals; only when filtered by one product. */
  rent_amount?: number;
}

export interface InventorySummary {
  rents_amount: string | number;
  rents_duration: number;
  most_rents?: { client?: { id: number; name: string } | null } | null;
}

/** A booking row of the unavailability answer. */
export interface UnavailableRow {
  inventory: number;
  request_id: number;
  start_at: string;
  end_at: string;
}
