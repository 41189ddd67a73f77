#pragma once
#include "http/Router.h"

namespace tovu::orders {

// The work pattern of a daily order (`v1/crm/requests/<id>/weekday/`): read (a default when the
// order has none) and create-or-replace, which rebuilds the order's schedule and totals.
void registerOrderWeekdayRoutes(http::Router& router);

}  // namespace tovu::orders
