#include "orders/DepositFigures.h"

namespace tovu::orders {

using finance::MoneyKind;
using pricing::Decimal;

// Only amount deposits count as money, and only those can be held. Journal rows are summed by
// kind; DepositOut rows are booked negative and are subtracted here, so `returned` reads positive.
DepositFigures DepositFigures::of(DepositType type, bool held, Decimal amount,
                                  const std::vector<finance::MoneyEntry>& entries) {
    DepositFigures f;
    f.money = type == DepositType::Amount;
    f.held = f.money && held;
    f.amount = amount;
    for (const auto& e : entries) {
        if (e.kind == MoneyKind::DepositIn) f.in += e.amount;
        if (e.kind == MoneyKind::DepositOut) f.returned -= e.amount;
        if (e.kind == MoneyKind::DepositCharge) f.charged += e.amount;
    }
    return f;
}

// With 100 in, 30 charged and 20 returned, 50 is held; the result is never below zero.
Decimal DepositFigures::amountHeld() const { return held ? pricing::maxOf(in - charged - returned, Decimal()) : Decimal(); }

Decimal DepositFigures::transactionAmount() const { return held ? in : in - returned; }

Decimal DepositFigures::toReceive() const { return money ? pricing::maxOf(amount - in, Decimal()) : Decimal(); }

Decimal DepositFigures::returnable(Decimal overpaid) const {
    if (held) return amountHeld();
    // A deposit that pays the rent gives back at most what came in and was not returned, capped by
    // the overpayment: in 100, returned 20, overpaid 50 gives 50.
    return pricing::maxOf(pricing::minOf(in - returned, overpaid), Decimal());
}

}  // namespace tovu::orders
