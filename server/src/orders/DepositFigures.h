#pragma once
#include <vector>

#include "finance/MoneyJournal.h"
#include "pricing/Decimal.h"

namespace tovu::orders {

enum class DepositType : int { String = 0, Amount = 1 };
enum class DepositStatus : int { Pending = 0, Received = 1, Returned = 2 };

// The money of one deposit, summed from its journal rows. A held deposit keeps its money apart
// from the rent: it can pay the order (a charge) or go back to the client. Other money deposits
// pay the rent as they come in.
struct DepositFigures {
    bool money = false;
    bool held = false;
    pricing::Decimal amount;
    pricing::Decimal in, returned, charged;  // all counted positive

    static DepositFigures of(DepositType type, bool held, pricing::Decimal amount,
                             const std::vector<finance::MoneyEntry>& entries);

    // Still held apart (held deposits only).
    pricing::Decimal amountHeld() const;
    // Booked for the deposit: received for a held one, what still pays the rent for others.
    pricing::Decimal transactionAmount() const;
    // Still to come in.
    pricing::Decimal toReceive() const;
    // At most what may go back to the client. Money of a deposit that is not held pays the rent,
    // so only what the order's payments exceed its total by (`overpaid`) can go back.
    pricing::Decimal returnable(pricing::Decimal overpaid) const;
};

}  // namespace tovu::orders
