#pragma once
#include <nlohmann/json.hpp>

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The price engine's input for a stored order, built from its rows: the
// order's period, tax and penalty, its lines, service lines and discount rows.
// Line keys are the line ids as text.
nlohmann::json loadPricingInput(db::Connection& conn, long long tenantId, long long orderId);

}  // namespace tovu::orders
