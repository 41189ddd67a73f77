#pragma once
#include "http/Request.h"

namespace tovu::orders {

// `POST <id>/action/`: the one way staff move an order between statuses.
// The body names the target `status`, the `action` (optional: the status
// implies it), the order lines concerned (`order_inventories`) and the moment
// (`datetime`, now when absent). Reserve, collect, issue, return and cancel
// are applied to the lines and recorded in the history with them, so that
// deleting the action takes them back; the order's status, actual dates and
// totals are then derived again, all in one transaction under the order's
// row lock (a repeated request finds the lines already moved and is refused).
class OrderActions {
public:
    // 400 with `error` for a transition the order's status does not allow and
    // for lines that are not the order's, are replaced, or are already where
    // the action would put them; 409 with the clash body when a unit to issue
    // is held by another order; 404 for an order of another tenant.
    static void apply(const http::Request& req, long long orderId);
};

}  // namespace tovu::orders
