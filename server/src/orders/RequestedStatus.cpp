/*
 * Reads a requested order status from a line body and applies it when the line is created. The
 * order moves only while it is still REQUEST. Renting out also sets the line's and the order's
 * actual start. Each move is recorded in the order history against the caller and the line.
 */
#include "orders/RequestedStatus.h"

#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHistory.h"

namespace tovu::orders {

using http::ApiError;
using http::Text;
using Json = nlohmann::json;

int requestedStatusOf(const Json& body) {
    // Absent or null means no status was asked for.
    if (!body.contains("request_status") || body["request_status"].is_null()) return -1;
    const Json& v = body["request_status"];
    if (v.is_number_integer()) {
        const auto s = v.get<long long>();
        // Only integers from Request to InRent pass; any other value, integer or not, is a 400
        // that echoes the value.
        if (s >= static_cast<int>(OrderStatus::Request) && s <= static_cast<int>(OrderStatus::InRent))
            return static_cast<int>(s);
    }
    throw ApiError(400, {{"request_status", {Text{"invalid_choice", {v.dump()}}}}});
}

void applyRequestedStatus(const http::Request& req, long long orderId, long long lineId, int requested) {
    // -1 and Request itself change nothing.
    if (requested <= static_cast<int>(OrderStatus::Request)) return;
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    auto cur = conn.query("SELECT status FROM orders WHERE id = ? AND tenant_id = ?", {orderId, tenantId});
    // Orders that are missing or already past REQUEST keep their status.
    if (cur.empty() || db::asInt(cur.scalar()) != static_cast<int>(OrderStatus::Request)) return;
    conn.query("UPDATE orders SET status = ? WHERE id = ? AND tenant_id = ?", {requested, orderId, tenantId});
    const bool rentedOut = requested == static_cast<int>(OrderStatus::InRent);
    if (rentedOut) {
        // The line's actual start becomes its planned start. The order's actual start is set only
        // if it has none yet, so an earlier issue is kept.
        conn.query("UPDATE order_items SET fact_start_at = start_at WHERE id = ? AND tenant_id = ?", {lineId, tenantId});
        conn.query("UPDATE orders SET rent_fact_start = (SELECT start_at FROM order_items WHERE id = ? AND tenant_id = ?) "
                   "WHERE id = ? AND tenant_id = ? AND rent_fact_start IS NULL",
                   {lineId, tenantId, orderId, tenantId});
    }
    // History records Issue for a rent-out and Reservation otherwise, naming the line.
    const auto action = rentedOut ? OrderActionType::Issue : OrderActionType::Reservation;
    OrderHistory::record(conn, tenantId, orderId, action, req.caller.userId, {lineId});
}

}  // namespace tovu::orders
