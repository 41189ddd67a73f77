#pragma once
#include <nlohmann/json.hpp>

#include "pricing/OrderInput.h"
#include "pricing/OrderTotals.h"

namespace tovu::pricing {

// The order input and totals as JSON, in the shape both engines share (testdata/pricing/README.md):
// snake_case input keys read leniently, output amounts as decimal strings with two places.
OrderInput orderInputFromJson(const nlohmann::json& json);
nlohmann::json toJson(const OrderTotals& totals);

}  // namespace tovu::pricing
