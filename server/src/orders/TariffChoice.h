#pragma once
#include <optional>
#include <string>

#include "db/Connection.h"

namespace tovu::orders {

// The tariff a new line of a unit (or of a product without a unit) takes for
// a time period: one of that period first, the unit's own before the
// product's, then the first in the owner's order.
struct TariffChoice {
    long long id = 0;
    std::string price;     // decimal text
    std::string duration;  // "D HH:MM:SS", empty for a tariff without a period

    static std::optional<TariffChoice> pick(db::Connection& conn, long long tenantId, long long unitId,
                                            long long groupId, long long periodId);
    // Seconds as the lines write them: days, a blank, then hours:minutes:seconds.
    static std::string durationText(long long seconds);
};

}  // namespace tovu::orders
