#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The daily payment schedule of a DAY order: one rent row per calendar date of the order, from
// the start's date to the date of (end − 1 minute) in the tenant's zone. Kept by the order's
// totals: first the rows and their days off, then the price, then the amounts due per day.
class PaymentSchedule {
public:
    // The longest schedule kept, in days (as far as the period calculator reaches).
    static constexpr long long kMaxDays = 3650;

    // Adds rows for new dates, drops those that left the period and decides each row's day off:
    // a row the user marked keeps its mark, the others follow the order's work pattern by the
    // period calculator's day-off test. Orders of other types lose their rows. `input` is the
    // order's price input. True when the days off changed.
    static bool arrangeDays(db::Connection& conn, long long tenantId, long long orderId, const nlohmann::json& input);
    // Dates ("YYYY-MM-DD", ascending) of the order's rent rows that are days off.
    static std::vector<std::string> daysOff(db::Connection& conn, long long tenantId, long long orderId);
    // Spreads the order's amount due over its working rows; days off owe nothing.
    static void spreadAmounts(db::Connection& conn, long long tenantId, long long orderId, pricing::Decimal due);
    // Equal whole-currency shares of `total` over the rows that are not days off, the remainder
    // on the last of them; 0 for days off (and for every row when all are off).
    static std::vector<pricing::Decimal> shares(pricing::Decimal total, const std::vector<bool>& dayOff);
};

}  // namespace tovu::orders
