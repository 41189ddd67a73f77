#pragma once
#include <vector>

#include "orders/OrderEnums.h"

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The order's history of actions (`order_actions`), each with the order lines
// it concerned, so that an issue or a return can be taken back later.
class OrderHistory {
public:
    // Adds an action done now by the user (0 = the service itself).
    static long long record(db::Connection& conn, long long tenantId, long long orderId, OrderActionType type,
                            long long userId, const std::vector<long long>& lineIds = {});

    // Creation, cancellation, archiving and the delivery steps stay in the history for good.
    static bool deletable(int type);

    // The order's lines an action concerned. Older records kept no lines: an issue
    // (a return) then stands for the issued (returned) lines that no other issue
    // (return) of the order names.
    static std::vector<long long> linesOf(db::Connection& conn, long long tenantId, long long orderId,
                                          long long actionId);
};

}  // namespace tovu::orders
