/*
 * Splits a penalty amount across the days of a payment schedule and returns the non-zero days in
 * date order. Stored days with any payment are fixed first. Asked days that give an amount take
 * it. Whatever is left is shared in whole cents among the asked days that give no amount. Bad
 * input becomes a field error on "amount" or "schedules".
 */
#include "orders/PenaltySpread.h"

#include <set>

#include "http/ApiError.h"

namespace tovu::orders {

using http::ApiError;
using http::Text;
using pricing::Decimal;

namespace {
// Raw Decimal units in one cent, used to turn a cent count back into units and units into cents.
constexpr Decimal::Units kCent = Decimal::kScale / 100;
}

std::vector<std::pair<std::string, Decimal>> PenaltySpread::spread(Decimal amount, const std::vector<Asked>& asked,
                                                                    const std::map<std::string, Stored>& stored) {
    std::map<std::string, Decimal> out;
    Decimal paid;
    // Each day adds at most its own amount to the floor, so an overpaid day does not raise it.
    // Only days with a positive payment are fixed in `out`.
    for (const auto& [date, row] : stored) {
        paid += pricing::minOf(row.paid, row.amount);
        if (row.paid > Decimal()) out[date] = row.amount;
    }
    if (amount < paid) throw ApiError::field("amount", Text{"penalty_below_paid", {paid.toString(2)}});

    Decimal left = amount;
    // `left` is the penalty minus the fixed days; each explicit amount below lowers it further.
    for (const auto& [date, kept] : out) left -= kept;
    std::vector<std::string> open;
    std::set<std::string> seen;
    for (const auto& a : asked) {
        if (!seen.insert(a.date).second) throw ApiError::field("schedules", Text{"duplicate_date", {a.date}});
        if (out.count(a.date)) {
            // An asked paid day may repeat its stored amount or omit it, but any other amount is
            // rejected.
            if (a.amount && *a.amount != out[a.date]) throw ApiError::field("schedules", Text{"paid_day_kept", {a.date}});
            continue;
        }
        if (!a.amount) {
            open.push_back(a.date);
            continue;
        }
        if (*a.amount < Decimal()) throw ApiError::field("schedules", Text{"min_value", {"0"}});
        out[a.date] = *a.amount;
        left -= *a.amount;
    }
    // A negative `left` means the given amounts exceed the penalty. With no open days, the fixed
    // and given days must add up to exactly the penalty.
    if (left < Decimal() || (open.empty() && !left.isZero()))
        throw ApiError::field("schedules", Text{"penalty_not_spread", {left.toString(2)}});
    if (!open.empty()) {
        // Example: 10.00 left over three open days is 1000 cents, so base 333 and extra 1, giving
        // 3.34, 3.33, 3.33 in asked order.
        const Decimal::Units cents = left.roundedTo(2).units() / kCent;
        const Decimal::Units n = static_cast<Decimal::Units>(open.size());
        const Decimal::Units base = cents / n, extra = cents % n;
        for (size_t i = 0; i < open.size(); ++i)
            out[open[i]] = Decimal::fromUnits((base + (static_cast<Decimal::Units>(i) < extra ? 1 : 0)) * kCent);
    }
    std::vector<std::pair<std::string, Decimal>> days;
    for (const auto& [date, a] : out)
        if (a > Decimal()) days.emplace_back(date, a);
    return days;
}

}  // namespace tovu::orders
