/*
 * Re-derives an order's status and its actual start and end, then writes them to the order row. It
 * works from the line dates, the distinct action types in the order's history, the rent end, the
 * autorenewal flag and the payment state. Issued and returned are read from line dates or from
 * Issue and Receivement actions. The status is then Completed or Debtor once returned, Exceed or
 * InRent once issued, Reserved after a reservation or collect action, else Request; a cancelled
 * order stays Canceled.
 */
#include "orders/OrderProgress.h"

#include <set>

#include "common/Time.h"
#include "db/Connection.h"
#include "orders/Moments.h"
#include "orders/OrderEnums.h"
#include "orders/PaymentState.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

bool has(const std::set<int>& types, OrderActionType t) { return types.count(static_cast<int>(t)) > 0; }

}  // namespace

void OrderProgress::settle(db::Connection& conn, long long tenantId, long long orderId) {
    auto head = conn.query("SELECT status, autorenewal, rent_end, payment_status, rent_fact_start, rent_fact_end, debt "
                           "FROM orders WHERE id = ? AND tenant_id = ?",
                           {orderId, tenantId});
    // An order not found for this tenant is left untouched.
    if (head.empty()) return;
    const auto& o = head.rows[0];
    std::set<int> types;
    for (auto& r : conn.query("SELECT DISTINCT type FROM order_actions WHERE order_id = ? AND tenant_id = ?",
                              {orderId, tenantId})
                       .rows)
        types.insert(static_cast<int>(db::asInt(r[0])));
    // Lines that are replaced live on in their replacement.
    auto lines = conn.query(
        "SELECT SUM(CASE WHEN fact_start_at IS NOT NULL AND fact_end_at IS NULL AND exchange_id IS NULL AND type = ? "
        "THEN 1 ELSE 0 END), SUM(CASE WHEN fact_start_at IS NOT NULL THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN fact_end_at IS NOT NULL THEN 1 ELSE 0 END), MIN(fact_start_at), MAX(fact_end_at) "
        "FROM order_items WHERE order_id = ? AND tenant_id = ?",
        {static_cast<int>(ItemKind::Rent), orderId, tenantId});
    // The aggregate query always yields one row; its SUMs are null when the order has no lines,
    // hence the null checks.
    const auto& l = lines.rows[0];
    // `out` counts rent lines that started, have not ended and have no exchange_id.
    const long long out = l[0].is_null() ? 0 : db::asInt(l[0]);
    const bool issued = (!l[1].is_null() && db::asInt(l[1]) > 0) || has(types, OrderActionType::Issue);
    // Example: two rent lines, both with fact_end_at set, give out 0 and an ended count of 2, so
    // returned is true. If one line is still out, returned is false even when a Receivement action
    // exists.
    const bool returned =
        out == 0 && issued && ((!l[2].is_null() && db::asInt(l[2]) > 0) || has(types, OrderActionType::Receivement));

    // Overdue only without autorenewal and with a rent end in the past; an unparsable rent end
    // falls back to now, which is not before now, so it is not overdue.
    const bool overdue = !db::asBool(o[1]) && !o[2].is_null() &&
                         epochSeconds(db::asText(o[2])).value_or(nowSeconds()) < nowSeconds();
    // Nothing left to pay: paid in full, or nothing was due.
    const PaymentState payment{pricing::Decimal::parse(db::asText(o[6])).value_or(pricing::Decimal()),
                               static_cast<PaymentStatus>(db::asInt(o[3]))};
    const bool paid = payment.settled();
    OrderStatus status;
    if (returned) status = paid ? OrderStatus::Completed : OrderStatus::Debtor;
    else if (issued) status = overdue ? OrderStatus::Exceed : OrderStatus::InRent;
    else if (has(types, OrderActionType::Reservation) || has(types, OrderActionType::Collect)) status = OrderStatus::Reserved;
    else status = OrderStatus::Request;
    // A cancelled order keeps Canceled whatever the lines and actions say.
    if (db::asInt(o[0]) == asInt(OrderStatus::Canceled)) status = OrderStatus::Canceled;

    // Lines' own moments first; an order issued or returned without lines (services only) keeps its own.
    Json factStart = !l[3].is_null() ? l[3] : issued ? o[4] : Json(nullptr);
    // End is set only when returned: the latest line end, else the order's own stored end.
    Json factEnd = !returned ? Json(nullptr) : !l[4].is_null() ? l[4] : o[5];
    conn.query("UPDATE orders SET status = ?, rent_fact_start = ?, rent_fact_end = ? WHERE id = ? AND tenant_id = ?",
               {asInt(status), factStart, factEnd, orderId, tenantId});
}

}  // namespace tovu::orders
