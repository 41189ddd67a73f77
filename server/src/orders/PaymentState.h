#pragma once
#include "orders/OrderEnums.h"
#include "pricing/Decimal.h"

namespace tovu::orders {

// What an order still owes and how its payment stands.
struct PaymentState {
    pricing::Decimal debt;  // due − paid; negative when overpaid
    PaymentStatus status = PaymentStatus::Pending;

    // From the amount due after discounts and the sum paid (both in cents). A
    // cancelled order owes nothing, so it is settled whatever was paid. An
    // order with nothing due yet (an empty draft) awaits payment until money
    // comes in; it is not "paid".
    static PaymentState of(pricing::Decimal due, pricing::Decimal paid, OrderStatus status);
    // Nothing is left to pay (the order may be completed when everything is back).
    bool settled() const { return status == PaymentStatus::Paid || debt <= pricing::Decimal(); }
};

}  // namespace tovu::orders
