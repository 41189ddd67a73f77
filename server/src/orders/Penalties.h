#pragma once
#include "app/Services.h"
#include "db/Connection.h"
#include "http/Router.h"

namespace tovu::orders {

// Penalties of orders (`v1/crm/requests/penalties/`): order-level or on one line, and on a
// daily order spread over days of its payment schedule.
class Penalties {
public:
    static void mount(http::Router& router, const app::Services& services);
    // Charges the order's penalties into its `penalty_amount` (and each line's), then its
    // totals and debt; inside the transaction of the change.
    static void charge(db::Connection& conn, long long tenantId, long long orderId);
};

}  // namespace tovu::orders
