/** A unit's status, set by the service (orders, deliveries, workshop, shop, disable requests). */
export enum InventoryStatus {
  FREE = 0,
  RESERVED = 1,
  INRENT = 2,
  BROKEN = 3,
  OVERDUE = 4,
  DISABLED = 5,
  SOLD = 6,
  REPAIR = 7,
  WRITTEN_OFF = 8,
  WAREHOUSE = 9,
  DELIVERY = 10,
  DELIVERY_BACK = 11,
}
