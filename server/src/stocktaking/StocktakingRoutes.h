#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::stocktaking {

// Condition checks of units (`v1/crm/inventorizations`): history, single and order checks,
// the checklist with its condition counts, and the report of checks per employee.
void registerStocktakingRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::stocktaking
