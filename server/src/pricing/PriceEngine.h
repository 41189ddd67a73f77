#pragma once
#include "pricing/OrderInput.h"
#include "pricing/OrderTotals.h"

namespace tovu::pricing {

// The price of an order: every line, every discount row and the totals with tax, in whole
// currency units. A pure function; the client's engine runs the same rules while editing, and
// both pass the case table in testdata/pricing. Throws PricingRangeError for amounts beyond
// the engine's range.
class PriceEngine {
public:
    static OrderTotals priceOrder(const OrderInput& input);
};

}  // namespace tovu::pricing
