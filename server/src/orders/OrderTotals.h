#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The one place where an order's stored totals are computed: after every
// change of the order, its lines, services or discount rows, inside the
// transaction of that change. The figures of the order's client follow.
class OrderTotals {
public:
    // Prices the order with the price engine and stores price, price_inventory,
    // price_service, price_tax, price_discount, debt, payment_status and the
    // price of each line; a daily order's schedule rows are rebuilt around it
    // (days off before the price, amounts due after). Then refreshes the
    // client's figures.
    static void recompute(db::Connection& conn, long long tenantId, long long orderId);
    // The figures of the order's client (after a change that leaves the totals alone).
    static void refreshClient(db::Connection& conn, long long tenantId, long long orderId);
};

}  // namespace tovu::orders
