#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "http/Request.h"
#include "pricing/Decimal.h"

namespace tovu::orders {

// A stored or sent amount, exactly; 0 when it is not a number.
pricing::Decimal decimalOf(const nlohmann::json& v);
// The optional `amount` of a money step's body: above 0, two places at most (400 otherwise).
std::optional<pricing::Decimal> amountOfBody(const http::Request& req);
// One of the tenant's payment types that is not deleted.
bool paymentTypeExists(const http::Request& req, const nlohmann::json& id);

}  // namespace tovu::orders
