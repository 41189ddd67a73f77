#pragma once
#include "http/Request.h"

namespace tovu::orders {

// Taking back an action of the order's history (`DELETE <id>/action/<action id>/`):
// an issue hands its lines back (their actual start is cleared), a return puts
// them out again (their actual end is cleared), a reservation or collection
// just leaves the history. The order's status, actual dates, totals and its
// client's figures are then derived again, all in one transaction.
class OrderActionUndo {
public:
    // 404 for an action that is not the order's (or an order of another tenant),
    // 400 for actions that stay for good, for an issue whose lines have been
    // returned since (the return is taken back first), and 409 when a unit put
    // out again is held by another order meanwhile.
    static void run(const http::Request& req, long long orderId, long long actionId);
};

}  // namespace tovu::orders
