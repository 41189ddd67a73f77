#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// Where an order stands, derived again from its lines' actual dates and the
// actions left in its history (after an action is taken back): the status and
// the order's actual start and end. Call after the totals are recomputed (a
// returned order is completed or a debtor by its payment status). Cancelled
// orders keep their status; the archive flag is left alone.
class OrderProgress {
public:
    static void settle(db::Connection& conn, long long tenantId, long long orderId);
};

}  // namespace tovu::orders
