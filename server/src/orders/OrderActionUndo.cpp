/*
 * Undoes one recorded action of an order. Undoing an issue clears the lines' actual start, and
 * undoing a receivement clears their actual end after checking that the units are free again.
 * Either way the action row is deleted and the order's totals, progress and client figures are
 * refreshed. All of this runs inside one transaction that is committed only at the end, so a
 * refusal part-way leaves nothing committed.
 */
#include "orders/OrderActionUndo.h"

#include <algorithm>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "orders/BookingClashes.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderHistory.h"
#include "orders/OrderProgress.h"
#include "orders/OrderTotals.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

namespace {

// Ids come from our own rows, so they are safe to list in the SQL text.
std::string idList(const std::vector<long long>& ids) {
    std::string s;
    // Comma-joins the ids, for example {3, 7} becomes "3,7".
    for (long long id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

// Units put out again hold them from their start until they come back (at least until now).
void refuseClashes(const http::Request& req, long long orderId, const std::vector<long long>& lines) {
    std::vector<BookingClashes::Booking> bookings;
    const std::string now = nowIso();
    for (auto& r : req.conn().query("SELECT inventory_id, start_at, end_at FROM order_items WHERE id IN (" + idList(lines) +
                                        ") AND tenant_id = ? AND inventory_id IS NOT NULL AND exchange_id IS NULL "
                                        "AND start_at IS NOT NULL AND end_at IS NOT NULL",
                                    {req.caller.tenantId})
                       .rows)
        bookings.push_back({db::asInt(r[0]), db::asText(r[1]), std::max(db::asText(r[2]), now)});
    // Any clash throws the refusal before the lines are changed.
    auto clashes = BookingClashes::find(req, orderId, bookings);
    if (!clashes.empty()) throw BookingClashes::refusal(req, clashes);
}

}  // namespace

void OrderActionUndo::run(const http::Request& req, long long orderId, long long actionId) {
    resources::requirePermission(req, "change_orderrequest");
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    // The transaction opens before the order is loaded, so the checks and every write below commit
    // together.
    db::Transaction tx(conn);
    auto head = OrderHead::load(req, orderId, true);
    auto action = conn.query("SELECT type FROM order_actions WHERE id = ? AND order_id = ? AND tenant_id = ?",
                             {actionId, head.id, tenantId});
    // The action must belong to this order in the caller's tenant, otherwise the result is 404.
    if (action.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    const int type = static_cast<int>(db::asInt(action.scalar()));
    // Only types that OrderHistory marks deletable can be undone; others get 400 with the type
    // attached.
    if (!OrderHistory::deletable(type))
        throw ApiError(400, Text{"action_kept", {}}, "action_not_deletable").with("type", type);

    const auto lines = OrderHistory::linesOf(conn, tenantId, head.id, actionId);
    // An issue cannot be undone while any of its lines is already back, because that return must
    // be undone first; otherwise the lines lose their actual start.
    if (!lines.empty() && type == static_cast<int>(OrderActionType::Issue)) {
        auto back = conn.query("SELECT COUNT(*) FROM order_items WHERE id IN (" + idList(lines) +
                                   ") AND tenant_id = ? AND fact_end_at IS NOT NULL",
                               {tenantId});
        if (db::asInt(back.scalar()) > 0) throw ApiError(400, Text{"undo_return_first", {}}, "undo_return_first");
        conn.query("UPDATE order_items SET fact_start_at = NULL WHERE id IN (" + idList(lines) + ") AND tenant_id = ?",
                   {tenantId});
    } else if (!lines.empty() && type == static_cast<int>(OrderActionType::Receivement)) {
        // The clash check is skipped for deleted or canceled orders.
        if (!head.deleted && head.status != asInt(OrderStatus::Canceled)) refuseClashes(req, head.id, lines);
        // Clearing the actual end puts the lines back out.
        conn.query("UPDATE order_items SET fact_end_at = NULL WHERE id IN (" + idList(lines) + ") AND tenant_id = ?",
                   {tenantId});
    }
    // The action row is deleted even when it touched no lines.
    conn.query("DELETE FROM order_actions WHERE id = ? AND tenant_id = ?", {actionId, tenantId});
    // Returned lines are priced up to their return, lines out again up to their end.
    OrderTotals::recompute(conn, tenantId, head.id);
    OrderProgress::settle(conn, tenantId, head.id);
    OrderTotals::refreshClient(conn, tenantId, head.id);
    tx.commit();
}

}  // namespace tovu::orders
