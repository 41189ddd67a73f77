#pragma once
#include <nlohmann/json.hpp>

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The price engine's input for a stored order, built from its rows: the
// order's period, tax and penalty, its lines, service lines, discount rows and days off.
// Line keys are the line ids as text.
nlohmann::json loadPricingInput(db::Connection& conn, long long tenantId, long long orderId);
// The days off of a DAY order's schedule into its price input: `rest_dates` and, when the order
// has a work pattern, `rest_duration`.
void loadDaysOff(db::Connection& conn, long long tenantId, long long orderId, nlohmann::json& input);

}  // namespace tovu::orders
