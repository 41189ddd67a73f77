#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "http/ApiError.h"

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The work pattern of a daily order: `workDays` working then `restDays` resting, either over
// the week (resting on `restWeekdays`, Monday = 0 … Sunday = 6) or as a cycle from the start.
struct OrderWeekday {
    std::optional<long long> id;  // none: the order has no pattern of its own yet
    int workDays = 7;
    int restDays = 0;
    std::vector<int> restWeekdays;
    bool custom = true;
    bool excludeRest = true;

    // The order's own pattern, or nothing.
    static std::optional<OrderWeekday> load(db::Connection& conn, long long tenantId, long long orderId);
    // The patterns of several orders, by order id (ids are the caller's own integers).
    static std::map<long long, OrderWeekday> loadMany(db::Connection& conn, long long tenantId,
                                                      const std::vector<long long>& orderIds);
    // This pattern with the body's fields applied; every bad field is reported in `errors`.
    OrderWeekday patched(const nlohmann::json& body, http::FieldErrors& errors) const;
    // Creates or replaces the order's pattern; sets `id`.
    void save(db::Connection& conn, long long tenantId, long long orderId);

    nlohmann::json toJson(long long orderId) const;
    // What the period calculator's day-off test reads.
    nlohmann::json pattern() const;
};

}  // namespace tovu::orders
