import { InventoryStatus } from '../types/InventoryStatus';

/** Badge colour of each unit status. */
export const INVENTORY_STATUS_COLORS: Record<InventoryStatus, string> = {
  [InventoryStatus.FREE]: '#52C41A',
  [InventoryStatus.RESERVED]: '#004EE5',
  [InventoryStatus.INRENT]: '#FAAD14',
  [InventoryStatus.BROKEN]: '#EC1D1D',
  [InventoryStatus.OVERDUE]: '#B77EFF',
  [InventoryStatus.DISABLED]: '#ECECEC',
  [InventoryStatus.SOLD]: '#EC1D1D',
  [InventoryStatus.REPAIR]: '#FAAD14',
  [InventoryStatus.WRITTEN_OFF]: '#B8B8B8',
  [InventoryStatus.WAREHOUSE]: '#B8B8B8',
  [InventoryStatus.DELIVERY]: '#3F51B5',
  [InventoryStatus.DELIVERY_BACK]: '#009688',
};

/** The statuses the list filter offers, in its order. */
export const STATUS_FILTER_OPTIONS: InventoryStatus[] = [
  InventoryStatus.FREE,
  InventoryStatus.RESERVED,
  InventoryStatus.INRENT,
  InventoryStatus.OVERDUE,
  InventoryStatus.BROKEN,
  InventoryStatus.REPAIR,
];

/**
 * The "faulty" breakdown of a product, in its order. Inactive units (5) are neither listed nor
 * counted.
 */
export const FAULTY_STATUSES: InventoryStatus[] = [
  InventoryStatus.WRITTEN_OFF,
  InventoryStatus.WAREHOUSE,
  InventoryStatus.REPAIR,
  InventoryStatus.BROKEN,
  InventoryStatus.SOLD,
];

export const statusLabelKey = (status: number) => `common.inventory_status.${status}`;
