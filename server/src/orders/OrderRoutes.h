#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::orders {

// Rental orders (`v1/crm/requests`): the list with tab counts and totals, the
// card, creation and edits, archive, history; and the order's lines, service
// lines and discount rows with the booking clash check.
void registerOrderRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::orders
