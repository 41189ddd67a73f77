#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tovu::db {
class Connection;
}

namespace tovu::catalog {

// One order line that holds a unit over a period.
struct Booking {
    long long itemId = 0;
    long long inventoryId = 0;
    long long orderId = 0;
    int status = 0;
    std::string startAt, endAt;  // endAt: until when the unit is held
    nlohmann::json plannedEndAt, factEndAt;
    nlohmann::json clientId, autorenewal, priceDiscount;  // of the order
};

// Reads the bookings of units from the order tables. A line holds its unit
// from start_at to its actual return, or, while not returned, to end_at; a
// line of an order that is out (in rent, debtor, overdue) and not returned
// holds the unit until now if that is later. Deleted orders hold nothing.
class Bookings {
public:
    // Order statuses whose lines hold their units, and those of orders that are out.
    static constexpr const char* kHoldingStatuses = "(0, 1, 2, 5, 6)";
    static constexpr const char* kOutStatuses = "(2, 5, 6)";
    // Unit statuses that keep a unit out of rental whatever its bookings.
    static constexpr const char* kOutOfRentalStatuses = "(3, 5, 6, 7, 8)";

    struct Query {
        long long tenantId = 0;
        std::optional<std::vector<long long>> units;  // none: every unit of the tenant
        std::string start, end;                       // canonical moments, [start, end)
        std::string statuses = kHoldingStatuses;      // order statuses that count
        long long exceptOrder = 0;                    // the order being edited
    };
    static std::vector<Booking> overlapping(db::Connection& conn, const Query& q);
    // Units among `units` that an order holds now or later (reserved, out, not returned).
    static std::set<long long> held(db::Connection& conn, long long tenantId, const std::vector<long long>& units);
};

}  // namespace tovu::catalog
