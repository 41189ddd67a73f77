#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::clients {

// The order figures kept on each client (order count and totals, paid and
// unpaid parts, overdue debt, rental time, last rental, balance), computed
// from the tenant's orders. Whatever changes an order or its payments calls
// refresh() for the order's client in the same transaction; ratings whose
// thresholds the client then reaches are given to it.
class ClientAggregates {
public:
    static void refresh(db::Connection& conn, long long tenantId, long long clientId);
    // Every client of the tenant (after a bulk change).
    static void refreshTenant(db::Connection& conn, long long tenantId);
};

}  // namespace tovu::clients
