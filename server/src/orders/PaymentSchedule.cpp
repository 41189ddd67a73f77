/*
 * Keeps one row per day of a scheduled order's rent period in payment_schedule_days. `arrangeDays`
 * matches those rows to the period and marks days off, from explicit marks or through
 * PeriodCalculator with the order's pattern. `daysOff` lists the marked dates, and `spreadAmounts`
 * divides the amount due over the working days. Rows with request_penalty_id belong to penalties:
 * they are left out of the day sync and subtracted from the amount due. In OrderTotals::recompute,
 * days are arranged before pricing and amounts are spread after it.
 */
#include "orders/PaymentSchedule.h"

#include <algorithm>
#include <map>
#include <optional>

#include "db/Connection.h"
#include "orders/OrderWeekday.h"
#include "pricing/LenientJson.h"
#include "pricing/Moments.h"
#include "pricing/PeriodCalculator.h"

namespace tovu::orders {

using Json = nlohmann::json;
using pricing::Decimal;

namespace {

// Rows with explicitMark keep their weekend value and are never recomputed.
struct RentRow {
    long long id = 0;
    bool weekend = false;
    bool explicitMark = false;
};

std::optional<long long> momentOf(const Json& input, const char* key, long long offsetMs) {
    const std::string text = pricing::readText(pricing::member(input, key));
    const auto parsed = pricing::parseMoment(text, offsetMs);
    return parsed ? std::optional<long long>(parsed->at) : std::nullopt;
}

// First and last day of the order's schedule; nullopt when it has none.
std::optional<std::pair<long long, long long>> scheduleDays(const Json& input) {
    // With the schedule flag off, the order has no schedule days.
    if (!pricing::readFlag(pricing::member(input, "transaction_schedule"))) return std::nullopt;
    const long long offsetMs =
        pricing::readInteger(pricing::member(input, "utc_offset_minutes"), 0) * pricing::kMinuteMs;
    const auto start = momentOf(input, "rent_start", offsetMs);
    const auto end = momentOf(input, "rent_end", offsetMs);
    if (!start || !end) return std::nullopt;
    const long long first = pricing::dayOf(*start, offsetMs);
    // One minute is taken off the end, so a rent that ends at midnight does not count that day; it
    // runs from day 10 to 00:00 on day 13 covers days 10–12. The period is also capped at kMaxDays
    // days.
    const long long last = std::min(pricing::dayOf(*end - pricing::kMinuteMs, offsetMs), first + PaymentSchedule::kMaxDays - 1);
    if (last < first) return std::nullopt;
    return std::make_pair(first, last);
}

}  // namespace

// Returns true when the set of days off may have changed, through a removed weekend, a new weekend
// or a flipped weekend flag. recompute then reloads the days off before pricing.
bool PaymentSchedule::arrangeDays(db::Connection& conn, long long tenantId, long long orderId, const Json& input) {
    const auto days = scheduleDays(input);
    if (!days) {
        // No schedule: penalty shares go with the rent rows.
        conn.query("DELETE FROM payment_schedule_days WHERE order_id = ? AND tenant_id = ?", {orderId, tenantId});
        return false;
    }
    std::map<long long, RentRow> rows;  // by day number
    bool changed = false;
    // Penalty rows are left out; the query reads only rent rows.
    for (auto& r : conn.query("SELECT id, date, weekend, explicit FROM payment_schedule_days "
                              "WHERE order_id = ? AND tenant_id = ? AND request_penalty_id IS NULL",
                              {orderId, tenantId})
                       .rows) {
        const auto day = pricing::parseDay(db::asText(r[1]));
        if (day && *day >= days->first && *day <= days->second) {
            rows[*day] = {db::asInt(r[0]), db::asBool(r[2]), db::asBool(r[3])};
            continue;
        }
        // A date that left the period takes its mark with it.
        conn.query("DELETE FROM payment_schedule_days WHERE id = ?", {r[0]});
        changed = changed || db::asBool(r[2]);
    }

    // Only the explicit marks go to the calculator as fixed schedule entries.
    Json marks = Json::object();
    for (const auto& [day, row] : rows)
        if (row.explicitMark) marks[pricing::formatDay(day)] = row.weekend;
    const auto weekday = OrderWeekday::load(conn, tenantId, orderId);
    const pricing::PeriodCalculator calculator(
        input, {{"schedule", marks}, {"pattern", weekday ? weekday->pattern() : Json(nullptr)}});

    const long long counted = days->second - days->first + 1;
    // `index` counts from the first day, which is what isDayOff expects alongside the total count.
    for (long long index = 0; index < counted; ++index) {
        const long long day = days->first + index;
        const auto found = rows.find(day);
        if (found != rows.end() && found->second.explicitMark) continue;
        const bool weekend = calculator.isDayOff(index, counted);
        if (found == rows.end()) {
            conn.query("INSERT INTO payment_schedule_days (tenant_id, order_id, date, weekend) VALUES (?, ?, ?, ?)",
                       {tenantId, orderId, pricing::formatDay(day), weekend});
            changed = changed || weekend;
        } else if (found->second.weekend != weekend) {
            conn.query("UPDATE payment_schedule_days SET weekend = ? WHERE id = ?", {weekend, found->second.id});
            changed = true;
        }
    }
    return changed;
}

// Returns only the rent rows marked as days off, sorted by date.
std::vector<std::string> PaymentSchedule::daysOff(db::Connection& conn, long long tenantId, long long orderId) {
    std::vector<std::string> out;
    for (auto& r : conn.query("SELECT date FROM payment_schedule_days WHERE order_id = ? AND tenant_id = ? "
                              "AND request_penalty_id IS NULL AND weekend = ? ORDER BY date",
                              {orderId, tenantId, true})
                       .rows)
        out.push_back(db::asText(r[0]));
    return out;
}

// Days off get a default Decimal, and with no working days every share is default. Each working
// day gets total/working rounded down to a multiple of kScale units, and the last working day
// takes the remainder, so the shares add up to the total exactly. For example, if kScale units
// make 1, then 100.00 over days [work, off, work, work] gives 33, 0, 33, 34.
std::vector<Decimal> PaymentSchedule::shares(Decimal total, const std::vector<bool>& dayOff) {
    std::vector<Decimal> out(dayOff.size());
    long long working = 0;
    for (bool off : dayOff) working += off ? 0 : 1;
    if (working == 0) return out;
    const Decimal share = Decimal::fromUnits(Decimal::floorDiv(total.units(), working * Decimal::kScale) * Decimal::kScale);
    long long left = working;
    for (size_t i = 0; i < dayOff.size(); ++i) {
        if (dayOff[i]) continue;
        out[i] = --left == 0 ? total - share.times(working - 1) : share;
    }
    return out;
}

void PaymentSchedule::spreadAmounts(db::Connection& conn, long long tenantId, long long orderId, Decimal due) {
    // Penalties spread over days of their own are owed there, not again on the rent days.
    for (auto& r : conn.query("SELECT amount FROM payment_schedule_days WHERE order_id = ? AND tenant_id = ? "
                              "AND request_penalty_id IS NOT NULL",
                              {orderId, tenantId})
                       .rows)
        due -= Decimal::parse(db::asText(r[0])).value_or(Decimal());
    // If penalties exceed the amount due, rent days get zero rather than negative amounts.
    due = pricing::maxOf(due, Decimal());
    auto rows = conn.query("SELECT id, weekend, amount FROM payment_schedule_days WHERE order_id = ? AND tenant_id = ? "
                           "AND request_penalty_id IS NULL ORDER BY date",
                           {orderId, tenantId});
    std::vector<bool> dayOff;
    for (const auto& r : rows.rows) dayOff.push_back(db::asBool(r[1]));
    // Rows and amounts share the date order, so index i refers to the same day in both.
    const auto amounts = shares(due, dayOff);
    for (size_t i = 0; i < amounts.size(); ++i) {
        const auto& r = rows.rows[i];
        // Only amounts that changed are written.
        if (Decimal::parse(db::asText(r[2])).value_or(Decimal()) == amounts[i]) continue;
        conn.query("UPDATE payment_schedule_days SET amount = ? WHERE id = ?", {amounts[i].toString(), r[0]});
    }
}

}  // namespace tovu::orders
