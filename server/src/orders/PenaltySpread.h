#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::orders {

// How a penalty is spread over days of a daily order's payment schedule.
struct PenaltySpread {
    struct Asked {
        std::string date;                       // "YYYY-MM-DD"
        std::optional<pricing::Decimal> amount;  // none: a share of what is left
    };
    struct Stored {
        pricing::Decimal amount, paid;
    };

    // The days and amounts, sorted by date, only those above 0. Paid days keep their amounts
    // (and stay even when not asked for); what is left after them and the amounts given is
    // divided in whole cents among the days asked without an amount, a remainder cent each to
    // the first of them in the order asked. Throws a 400 when the amount is below what is
    // paid, when a paid day is given another amount, or when the days do not add up to it.
    static std::vector<std::pair<std::string, pricing::Decimal>> spread(
        pricing::Decimal amount, const std::vector<Asked>& asked, const std::map<std::string, Stored>& stored);
};

}  // namespace tovu::orders
