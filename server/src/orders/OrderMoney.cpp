/*
 * Recomputes an order's money figures from its deposit rows and its money journal, writes them to
 * the order row, then has the order totals recomputed. Each journal entry is attached to its
 * deposit when it names one of this order's deposits. It is also added to the paid sum according
 * to its kind. Per-deposit figures then come from DepositFigures, and only deposits it reports as
 * held count.
 */
#include "orders/OrderMoney.h"

#include <map>

#include "db/Connection.h"
#include "orders/DepositFigures.h"
#include "orders/OrderTotals.h"

namespace tovu::orders {

using finance::MoneyKind;
using pricing::Decimal;

void OrderMoney::settle(db::Connection& conn, long long tenantId, long long orderId) {
    // One deposit row, keyed by its id in the map below; `entries` starts empty and is filled
    // during the journal pass.
    struct Deposit {
        DepositType type;
        bool held;
        Decimal amount;
        int status;
        std::vector<finance::MoneyEntry> entries;
    };
    std::map<long long, Deposit> deposits;
    for (auto& r : conn.query("SELECT id, type, deposit_finance, amount, status FROM order_deposits "
                              "WHERE tenant_id = ? AND order_id = ?",
                              {tenantId, orderId})
                       .rows)
        deposits[db::asInt(r[0])] = {static_cast<DepositType>(db::asInt(r[1])), db::asBool(r[2]),
                                     Decimal::parse(db::asText(r[3])).value_or(Decimal()),
                                     static_cast<int>(db::asInt(r[4])), {}};

    Decimal paid;
    for (const auto& e : finance::MoneyJournal::ofOrder(conn, tenantId, orderId)) {
        // An entry with no deposit id, or with an id that is not among this order's deposits, gets
        // end(). Below it is then treated like money of a deposit that is not held.
        const auto deposit = e.depositId ? deposits.find(*e.depositId) : deposits.end();
        if (deposit != deposits.end()) deposit->second.entries.push_back(e);
        switch (e.kind) {
            case MoneyKind::Payment:
            case MoneyKind::Refund:
            case MoneyKind::DepositCharge: paid += e.amount; break;
            // Deposit money counts as paid only when its deposit is unknown or not held; money of
            // a held deposit goes to the deposit totals instead.
            case MoneyKind::DepositIn:
            case MoneyKind::DepositOut:
                if (deposit == deposits.end() || !deposit->second.held) paid += e.amount;
                break;
        }
    }

    Decimal total, due, held;
    for (const auto& [id, d] : deposits) {
        const auto f = DepositFigures::of(d.type, d.held, d.amount, d.entries);
        if (!f.held) continue;
        total += f.amount;
        held += f.amountHeld();
        // A returned deposit still adds to `deposit_total` and `deposit_held` but adds nothing to
        // `deposit_due`.
        if (d.status != static_cast<int>(DepositStatus::Returned)) due += f.toReceive();
    }
    conn.query("UPDATE orders SET paid_amount = ?, deposit_total = ?, deposit_due = ?, deposit_held = ? "
               "WHERE id = ? AND tenant_id = ?",
               {paid.toString(2), total.toString(2), due.toString(2), held.toString(2), orderId, tenantId});
    // Runs after the UPDATE, so the recompute reads the paid and deposit figures just written.
    OrderTotals::recompute(conn, tenantId, orderId);
}

}  // namespace tovu::orders
