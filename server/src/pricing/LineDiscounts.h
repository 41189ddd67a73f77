#pragma once
#include <map>
#include <vector>

#include "pricing/DiscountRow.h"

namespace tovu::pricing {

// What one row takes off an item whose price is `base`.
Decimal rowDiscount(const DiscountRow& row, const PricedLine& item, Decimal base, const OrderPeriod& order,
                    const DayCounting& counting);

// Combining: every applicable row on the price. Not combining: the item's own percentages
// first, then order-wide rows, fixed rules and rows of unknown rules on what remains.
Decimal discountedItemPrice(const PricedLine& item, const std::vector<DiscountRow>& rows, bool combine,
                            const OrderPeriod& order, const DayCounting& counting);

// Services are reduced only by percentage rules.
Decimal discountedServicePrice(const PricedLine& service, const std::vector<DiscountRow>& rows);

// The amount each row stands for, by the row's position; rows whose amount is not computed
// (hand-typed rows on one line, unlimited rows meant for items or services) are left out.
std::map<size_t, Decimal> discountRowAmounts(const std::vector<DiscountRow>& rows, const std::vector<PricedLine>& items,
                                             const std::vector<PricedLine>& services, const OrderPeriod& order,
                                             const DayCounting& counting);

}  // namespace tovu::pricing
