#pragma once
#include <optional>
#include <string>

#include "pricing/Decimal.h"

namespace tovu::pricing {

// The order's own period.
struct OrderPeriod {
    std::optional<long long> start;
    std::optional<long long> end;
};

// An item or service line with its price before discounts.
struct PricedLine {
    std::string key;
    std::optional<long long> id;
    std::optional<long long> start;
    std::optional<long long> end;  // the end charged to (a replaced line's unfinished period dropped)
    long long rentDays = 0;
    Decimal price;
};

}  // namespace tovu::pricing
