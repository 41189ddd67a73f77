/** A tenant-defined condition of units. */
export interface InventoryState {
  id: number;
  name: string;
  comment?: string | null;
  color: string;
  /** The condition takes units out of rental availability. */
  disable: boolean;
}

export interface InventoryCategory {
  id: number;
  name: string;
  comment?: string | null;
  parent?: number | null;
  order?: number;
  slug?: string | null;
}
