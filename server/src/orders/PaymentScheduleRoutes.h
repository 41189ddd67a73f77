#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::orders {

// The schedule rows of daily orders (`v1/crm/requests/schedules/`): listed by order and date;
// a row's `weekend` is the one thing the user sets, which re-prices the order.
void registerPaymentScheduleRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::orders
