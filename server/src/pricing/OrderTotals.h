#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// The prices of one order. Totals are whole currency units; line prices are rounded to cents.
struct OrderTotals {
    std::map<std::string, std::pair<Decimal, Decimal>> inventoryPriceMap;  // key → [price, discounted]
    std::map<std::string, std::pair<Decimal, Decimal>> servicePriceMap;
    std::map<std::string, long long> inventoryDaysMap;  // key → rent days
    std::map<long long, Decimal> discountRowAmountMap;  // row id → computed amount (cents)
    Decimal priceInventory;
    Decimal priceInventoryDiscount;
    Decimal priceService;
    Decimal priceServiceDiscount;
    Decimal priceDelivery;
    Decimal price;
    Decimal additionalDiscount;
    Decimal additionalDiscountApplied;
    Decimal additionalPenaltyDiscount;
    Decimal charged;
    Decimal penaltyCharged;
    Decimal priceTax;
    Decimal priceDiscount;
    Decimal priceBeforeDiscount;
    Decimal discountInventoryAmount;
    Decimal discountServiceAmount;
    Decimal discountAmount;
    Decimal discountItemRowAmount;
    Decimal discountRentRowAmount;
    std::vector<long long> unknownDiscountRules;
};

}  // namespace tovu::pricing
