#pragma once
#include "pricing/DayCounting.h"
#include "pricing/OrderInput.h"
#include "pricing/PricedLine.h"

namespace tovu::pricing {

std::optional<long long> momentOf(const std::string& text, long long offsetMs);

// Every started tariff period is charged in full; a sale, or a line without a duration,
// costs its tariff price once.
PricedLine priceItemLine(const ItemInput& item, const DayCounting& counting);
PricedLine priceServiceLine(const ServiceInput& service, const OrderPeriod& order, long long restMs,
                            const DayCounting& counting);

}  // namespace tovu::pricing
