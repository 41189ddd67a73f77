/** Amounts are decimal strings with two places ("1620.00"). */
export interface PriceOutput {
  /** line key → [price, discounted price] */
  inventoryPriceMap: Record<string, [string, string]>;
  servicePriceMap: Record<string, [string, string]>;
  /** line key → rent days counted for the line */
  inventoryDaysMap: Record<string, number>;
  /** discount row id → computed amount */
  discountRowAmountMap: Record<string, string>;
  priceInventory: string;
  priceInventoryDiscount: string;
  priceService: string;
  priceServiceDiscount: string;
  priceDelivery: string;
  price: string;
  additionalDiscount: string;
  additionalDiscountApplied: string;
  additionalPenaltyDiscount: string;
  charged: string;
  penaltyCharged: string;
  priceTax: string;
  priceDiscount: string;
  priceBeforeDiscount: string;
  discountInventoryAmount: string;
  discountServiceAmount: string;
  discountAmount: string;
  discountItemRowAmount: string;
  discountRentRowAmount: string;
  unknownDiscountRules: number[];
}
