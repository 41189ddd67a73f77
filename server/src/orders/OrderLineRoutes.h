#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::orders {

// The lines of orders (`v1/crm/requests/inventories`, with bulk create,
// update and delete), service lines (`.../services`) and discount rows
// (`.../discounts`). Every write runs in one transaction with the order's
// totals; a repeated create with the same `key` returns the saved line.
void registerOrderLineRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::orders
