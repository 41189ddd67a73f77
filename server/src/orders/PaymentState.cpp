/*
 * Derives debt and status from due, paid and order status; for example, due 100 with 40 paid gives
 * debt 60 and PartlyPaid.
 */
#include "orders/PaymentState.h"

namespace tovu::orders {

using pricing::Decimal;

PaymentState PaymentState::of(Decimal due, Decimal paid, OrderStatus status) {
    const Decimal zero;
    if (status == OrderStatus::Canceled) return {zero, PaymentStatus::Paid};
    PaymentState out{due - paid, PaymentStatus::Pending};
    if (paid > zero) out.status = paid >= due ? PaymentStatus::Paid : PaymentStatus::PartlyPaid;
    return out;
}

}  // namespace tovu::orders
