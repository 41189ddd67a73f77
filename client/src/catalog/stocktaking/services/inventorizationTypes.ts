import type { VehicleData } from '../../types/Inventory';

/** A photo or video attached to a check. */
export interface CheckImage {
  id?: number;
  thumb: string;
  image: string;
}

/** One condition check of a unit, as the history lists it. */
export interface InventorizationCheck {
  id: number;
  inventory: {
    id: number;
    name: string;
    unique_id?: string;
    image?: string | null;
    car?: { number?: string | null } | null;
    extra?: { color?: string; made?: string | number; total_distance?: number | string; [key: string]: unknown } | null;
  };
  state: number;
  prev: number | null;
  inventory_status?: number;
  status?: number;
  body: string;
  created_by: number | null;
  created_at: string;
  request?: number | null;
  request_status?: number | null;
  client?: { id: number; name?: string } | number | null;
  extra?: { total_distance?: number | string; [key: string]: unknown } | null;
  distances?: { inventorization: number; distance: number | string }[];
  images?: CheckImage[];
}

/** A unit of the checklist with its last check. */
export interface TasklistUnit {
  id: number;
  name: string;
  unique_id?: string;
  image?: string | null;
  category?: number | null;
  status: number;
  state: number | null;
  extra?: { washed?: number; color?: string; made?: string | number; [key: string]: unknown } | null;
  car?: Pick<VehicleData, 'number' | 'tech_passport'> | null;
  subleases?: { is_current?: boolean }[];
  last_inventorization: { created_by: number | null; created_at: string; request: number | null; request_status?: number | null } | null;
}

export interface StateCount {
  state: number | null;
  count: number;
}

export interface ReportRow {
  created_by: number | null;
  prev: number | null;
  state: number;
  count: number;
}

/** What a new check sends. */
export interface CheckBody {
  inventory: number;
  state: number;
  body: string;
  created_by: number;
  request?: number;
  extra?: Record<string, unknown>;
}

/** One order line of an order check. */
export interface OrderCheckLine {
  request_inventory: number;
  inventory: number;
  state: number;
  body: string;
  extra: Record<string, unknown>;
  images: number[];
}
