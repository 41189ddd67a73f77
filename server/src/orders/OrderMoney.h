#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The money figures of an order, derived from the money journal: `paid_amount` (payments,
// refunds, charges from held deposits and the money of deposits that pay the rent) and the
// deposit totals `deposit_total`, `deposit_due`, `deposit_held`. Called inside the transaction
// that books the money, after the rows are written; the totals and the debt follow.
class OrderMoney {
public:
    static void settle(db::Connection& conn, long long tenantId, long long orderId);
};

}  // namespace tovu::orders
