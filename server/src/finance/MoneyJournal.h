#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "pricing/Decimal.h"

namespace tovu::db {
class Connection;
}

namespace tovu::finance {

// What a movement of money is. The sign of the amount says its direction: money that comes in
// is positive, money that goes back out negative. A charge moves money already held for a
// deposit to the order's payments; no cash moves with it.
enum class MoneyKind { Payment, Refund, DepositIn, DepositOut, DepositCharge };

const char* kindName(MoneyKind kind);
std::optional<MoneyKind> kindFromName(const std::string& name);

// One row of the journal, as booked.
struct MoneyEntry {
    long long tenantId = 0;
    std::optional<long long> orderId, depositId, penaltyId;
    MoneyKind kind = MoneyKind::Payment;
    pricing::Decimal amount;
    nlohmann::json paymentType;  // a PAYMENT_TYPES id, or null
    std::optional<long long> createdBy;
    std::string comment;
};

// The journal of every money movement. Rows are only added: a movement is undone by a
// movement the other way, so that what happened stays on record. Balances are derived from
// the rows inside the transaction that books them.
class MoneyJournal {
public:
    static long long book(db::Connection& conn, const MoneyEntry& entry);
    // The rows of one order (kind, amount and deposit), oldest first.
    static std::vector<MoneyEntry> ofOrder(db::Connection& conn, long long tenantId, long long orderId);
    // The rows of some deposits, by deposit id.
    static std::map<long long, std::vector<MoneyEntry>> ofDeposits(db::Connection& conn, long long tenantId,
                                                                   const std::vector<long long>& depositIds);
};

}  // namespace tovu::finance
