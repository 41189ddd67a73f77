/*
 * Loads the fields the line rules need from an order of the caller's tenant, optionally locking
 * its row, and answers whether its lines hold units and whether the caller may edit it.
 */
#include "orders/OrderHead.h"

#include "db/Connection.h"
#include "http/ApiError.h"
#include "orders/OrderEnums.h"

namespace tovu::orders {

using http::ApiError;
using http::Text;

// Requests, reserved, in-rent, debtor and exceeded orders hold units, unless archived.
bool OrderHead::booking() const {
    auto s = static_cast<OrderStatus>(status);
    return !deleted && s != OrderStatus::Canceled && s != OrderStatus::Completed;
}

OrderHead OrderHead::load(const http::Request& req, long long id, bool forUpdate) {
    auto& conn = req.conn();
    std::string sql = "SELECT id, status, deleted, rent_start, rent_end FROM orders WHERE id = ? AND tenant_id = ?";
    // Saves of one order's lines run one after another (SQLite serialises writers anyway).
    if (forUpdate && conn.dialect() == db::Dialect::Postgres) sql += " FOR UPDATE";
    auto r = conn.query(sql, {id, req.caller.tenantId});
    // An order of another tenant gets the same 404 as a missing one.
    if (r.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    OrderHead h;
    h.id = db::asInt(r.rows[0][0]);
    h.status = static_cast<int>(db::asInt(r.rows[0][1]));
    h.deleted = db::asBool(r.rows[0][2]);
    if (!r.rows[0][3].is_null()) h.rentStart = db::asText(r.rows[0][3]);
    if (!r.rows[0][4].is_null()) h.rentEnd = db::asText(r.rows[0][4]);
    return h;
}

void OrderHead::requireEditable(const http::Request& req) const {
    auto s = static_cast<OrderStatus>(status);
    // Only completed and cancelled orders need the change_completed permission; without it the
    // caller gets 403.
    if ((s == OrderStatus::Completed || s == OrderStatus::Canceled) && !req.caller.can("change_completed"))
        throw ApiError(403, Text{"order_read_only", {}}, "order_read_only");
}

}  // namespace tovu::orders
