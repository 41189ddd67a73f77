#pragma once
#include <map>
#include <optional>
#include <vector>

#include "pricing/DayCounting.h"
#include "pricing/OrderInput.h"
#include "pricing/PricedLine.h"

namespace tovu::pricing {

// How a row reduces a price: by its rule's percent, by its rule's fixed amount, or by hand
// (a hand-typed row, or a rule row whose rule is not known).
enum class RowMode { Percent, Price, Manual };

// A discount row with its rule looked up and its dates read.
struct DiscountRow {
    std::optional<long long> id;
    bool manual = false;
    RowMode mode = RowMode::Manual;
    bool ruleMissing = false;  // counts with its stored amount
    Decimal ruleValue;
    Decimal amount;
    bool scheduled = false;
    Decimal scheduledAmount;
    std::optional<long long> start;
    std::optional<long long> end;       // as overlaps count it: a bare date runs to the next midnight on daily orders
    std::optional<long long> coverEnd;  // a bare date always covers its whole day
    std::optional<long long> item;
    std::optional<long long> service;
    DiscountDestination destination = DiscountDestination::Request;

    // Unknown rule ids are added to `unknownRules` once, in the order met.
    static DiscountRow read(const DiscountRowInput& row, const std::map<long long, DiscountRule>& rules,
                            std::vector<long long>& unknownRules, const DayCounting& counting);

    bool orderWide() const { return !item && !service; }
    bool appliesToItem(const PricedLine& line) const;
    bool appliesToService(const PricedLine& line) const;
    // Rent days the row's validity shares with a line and the order.
    long long overlapDays(const PricedLine& line, const OrderPeriod& order, const DayCounting& counting) const;
    // The rule's percent of `base` for the row's share of the line's days. A line of no days (a
    // sale, a period of zero length) takes the whole percent when the row is valid at its start.
    Decimal percentOfDays(const PricedLine& line, Decimal base, long long overlap) const;
    // The hand-typed amount, at most the line's share of it for the row's days.
    Decimal manualShare(const PricedLine& line, Decimal base, long long overlap) const;
};

}  // namespace tovu::pricing
