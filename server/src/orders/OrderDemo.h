#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The demo company's orders: completes the bookings the catalogue demo made
// (tariff periods, history, totals) and adds orders in every status over the
// last and the next months, several units each.
class OrderDemo {
public:
    // Runs inside the caller's transaction, after the catalogue's demo.
    static void seed(db::Connection& conn, long long tenantId, long long ownerId);
};

}  // namespace tovu::orders
