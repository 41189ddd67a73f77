import type { OrderActionType, OrderStatus } from '../../orders/types/Order';

/** The steps of the action bar that send an action with chosen lines. */
export type LineAction = 'collect' | 'issue' | 'receive';

/** The body of `POST <order>/action/`. */
export interface ActionRequest {
  status: OrderStatus;
  action?: OrderActionType;
  order_inventories?: number[];
  datetime?: string | null;
}

/** What the user adds to an action besides the lines: a comment, photos and its moment. */
export interface ActionExtras {
  comment?: string;
  photos?: File[];
  /** The moment of the action as the service stores it; empty lets the service take now. */
  moment?: string | null;
}

/** A pause of a running rental (`<order>/pause/`). */
export interface OrderPause {
  id: number;
  created_by?: number | string | { id: number; [key: string]: unknown } | null;
  start_at: string;
  end_at: string | null;
}

/** One unit's line of an inspection record. */
export interface InspectionEntry {
  request_inventory: number;
  inventory: number;
  state: number | string;
  body: string;
  extra: Record<string, unknown>;
  images: number[];
}

export interface InspectionRecord {
  request_id: number;
  inventories: InspectionEntry[];
}
