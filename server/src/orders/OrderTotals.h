#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The one place where an order's stored totals are computed: after every
// change of the order, its lines, services or discount rows, inside the
// transaction of that change.
class OrderTotals {
public:
    // Prices the order with the price engine and stores price, price_inventory,
    // price_service, price_tax, price_discount, debt, payment_status and the
    // price of each line.
    static void recompute(db::Connection& conn, long long tenantId, long long orderId);
};

}  // namespace tovu::orders
