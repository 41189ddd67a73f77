/*
 * Reads and writes an order's work pattern, stored as one order_weekdays row per order. Loads turn
 * rows into OrderWeekday values, with the rest weekdays kept as JSON text. `patched` applies a
 * lenient request body to a copy and collects every bad field in FieldErrors; the caller must
 * check those errors before calling `save`, which updates or inserts the row. `toJson` renders the
 * API shape, and `pattern` gives the part the period calculator needs.
 */
#include "orders/OrderWeekday.h"

#include <algorithm>
#include <set>

#include "common/Text.h"
#include "db/Connection.h"

namespace tovu::orders {

using Json = nlohmann::json;
using http::Text;

namespace {

// Longer patterns than the longest order make no sense and would not fit the columns.
constexpr long long kMaxDays = 3650;

// Accepts integers, floats with no fractional part inside ±1e15 (3.0 gives 3, 3.5 gives nothing)
// and trimmed strings that parseInt accepts; anything else gives nullopt.
std::optional<long long> readInteger(const Json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15) return static_cast<long long>(d);
        return std::nullopt;
    }
    long long n = 0;
    if (v.is_string() && parseInt(trim(v.get<std::string>()), n)) return n;
    return std::nullopt;
}

// Accepts booleans, the integers 0 and 1, and the trimmed strings "true", "false", "1" and "0"; 2
// or "yes" give nullopt.
std::optional<bool> readBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer() && (v == 0 || v == 1)) return v == 1;
    if (v.is_string()) {
        const std::string s = trim(v.get<std::string>());
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

// An absent key leaves `out` untouched, and each key reports at most one error. For example,
// work_days 0 against a minimum of 1 gives min_value with "1", and null gives not_null.
void readCount(const Json& body, const char* key, long long min, int& out, http::FieldErrors& errors) {
    if (!body.contains(key)) return;
    const auto n = readInteger(body[key]);
    if (!n) return errors.add(key, Text{body[key].is_null() ? "not_null" : "invalid_integer", {}});
    if (*n < min) return errors.add(key, Text{"min_value", {std::to_string(min)}});
    if (*n > kMaxDays) return errors.add(key, Text{"max_value", {std::to_string(kMaxDays)}});
    out = static_cast<int>(*n);
}

void readFlag(const Json& body, const char* key, bool& out, http::FieldErrors& errors) {
    if (!body.contains(key)) return;
    const auto b = readBool(body[key]);
    if (!b) return errors.add(key, Text{"invalid_bool", {}});
    out = *b;
}

// Parsing does not throw, so a malformed stored column yields an empty list; entries outside 0–6
// are dropped without an error.
std::vector<int> weekdaysFromText(const std::string& text) {
    std::vector<int> out;
    const Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_array()) return out;
    for (const auto& d : parsed)
        if (d.is_number_integer() && d >= 0 && d <= 6) out.push_back(d.get<int>());
    return out;
}

// Column positions follow kColumns; index 6, order_id, is read only by loadMany.
OrderWeekday fromRow(const std::vector<Json>& r) {
    OrderWeekday w;
    w.id = db::asInt(r[0]);
    w.workDays = static_cast<int>(db::asInt(r[1]));
    w.restDays = static_cast<int>(db::asInt(r[2]));
    w.restWeekdays = weekdaysFromText(db::asText(r[3]));
    w.custom = db::asBool(r[4]);
    w.excludeRest = db::asBool(r[5]);
    return w;
}

// order_id comes last so both loaders can share this prefix; the trailing space lets a WHERE
// clause be appended.
const char* kColumns = "SELECT id, work_days, rest_days, rest_weekdays, custom, exclude_rest, order_id FROM order_weekdays ";

}  // namespace

// Only the first row is used; no row means the order has no pattern of its own.
std::optional<OrderWeekday> OrderWeekday::load(db::Connection& conn, long long tenantId, long long orderId) {
    auto r = conn.query(std::string(kColumns) + "WHERE order_id = ? AND tenant_id = ?", {orderId, tenantId});
    if (r.empty()) return std::nullopt;
    return fromRow(r.rows[0]);
}

// An empty id list returns without querying. Orders without a row are simply absent from the map.
std::map<long long, OrderWeekday> OrderWeekday::loadMany(db::Connection& conn, long long tenantId,
                                                         const std::vector<long long>& orderIds) {
    std::map<long long, OrderWeekday> out;
    if (orderIds.empty()) return out;
    std::string ids;
    for (long long id : orderIds) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    for (auto& r : conn.query(std::string(kColumns) + "WHERE tenant_id = ? AND order_id IN (" + ids + ")", {tenantId}).rows)
        out[db::asInt(r[6])] = fromRow(r);
    return out;
}

// Works on a copy, so fields that failed keep their old values while valid ones are still applied.
// Callers therefore must not save when `errors` is non-empty.
OrderWeekday OrderWeekday::patched(const Json& body, http::FieldErrors& errors) const {
    OrderWeekday w = *this;
    readCount(body, "work_days", 1, w.workDays, errors);
    readCount(body, "rest_days", 0, w.restDays, errors);
    readFlag(body, "custom", w.custom, errors);
    readFlag(body, "exclude_rest", w.excludeRest, errors);
    if (body.contains("rest_weekdays")) {
        const Json& list = body["rest_weekdays"];
        if (!list.is_array()) {
            errors.add("rest_weekdays", Text{list.is_null() ? "not_null" : "invalid_list", {}});
        } else {
            std::set<long long> seen;
            for (const auto& item : list) {
                const auto day = readInteger(item);
                // The first out-of-range, unreadable or repeated day stops the scan and is named
                // in invalid_choice.
                if (!day || *day < 0 || *day > 6 || !seen.insert(*day).second) {
                    errors.add("rest_weekdays", Text{"invalid_choice", {item.is_string() ? item.get<std::string>() : item.dump()}});
                    break;
                }
            }
            // The set sorts and deduplicates, so [6, 0] is stored as [0, 6].
            w.restWeekdays.assign(seen.begin(), seen.end());
        }
    }
    return w;
}

// Updates when `id` is set; otherwise it inserts and takes the new id from RETURNING, so a second
// save of the same object updates instead.
void OrderWeekday::save(db::Connection& conn, long long tenantId, long long orderId) {
    const std::string weekdays = Json(restWeekdays).dump();
    if (id) {
        conn.query("UPDATE order_weekdays SET work_days = ?, rest_days = ?, rest_weekdays = ?, custom = ?, exclude_rest = ? "
                   "WHERE id = ? AND tenant_id = ?",
                   {workDays, restDays, weekdays, custom, excludeRest, *id, tenantId});
        return;
    }
    id = db::asInt(conn.query("INSERT INTO order_weekdays (tenant_id, order_id, work_days, rest_days, rest_weekdays, custom, "
                              "exclude_rest) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                              {tenantId, orderId, workDays, restDays, weekdays, custom, excludeRest})
                       .scalar());
}

// id is null for a default pattern that has never been saved; "request" carries the order id.
Json OrderWeekday::toJson(long long orderId) const {
    return {{"id", id ? Json(*id) : Json(nullptr)},
            {"request", orderId},
            {"work_days", workDays},
            {"rest_days", restDays},
            {"rest_weekdays", restWeekdays},
            {"custom", custom},
            {"exclude_rest", excludeRest}};
}

// custom and exclude_rest are left out; only the counts and the rest weekdays reach the
// calculator.
Json OrderWeekday::pattern() const {
    return {{"work_days", workDays}, {"rest_days", restDays}, {"rest_weekdays", restWeekdays}};
}

}  // namespace tovu::orders
