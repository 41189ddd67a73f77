/*
 * Serves GET and PATCH for a daily order's work pattern. Reading needs view permission and falls
 * back to a default pattern. Writing runs in one transaction: it checks that the order is editable
 * and daily, patches the stored or default pattern, rejects bad fields, saves, recomputes the
 * order's totals and then commits.
 */
#include "orders/OrderWeekdayRoutes.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderTotals.h"
#include "orders/OrderWeekday.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// Only daily orders have a work pattern.
void requireDaily(const Request& req, long long orderId) {
    // A missing order and a non-daily order both end in the same 400.
    auto type = req.conn().query("SELECT type FROM orders WHERE id = ? AND tenant_id = ?", {orderId, req.caller.tenantId});
    if (type.empty() || db::asInt(type.scalar()) != static_cast<int>(RentType::Day))
        throw ApiError(400, Text{"order_not_daily", {}}, "order_not_daily");
}

Json read(Request& req) {
    requirePermission(req, "view_orderrequest");
    const auto head = OrderHead::load(req, req.idParam());
    requireDaily(req, head.id);
    return OrderWeekday::load(req.conn(), req.caller.tenantId, head.id).value_or(OrderWeekday{}).toJson(head.id);
}

Json write(Request& req) {
    requirePermission(req, "change_orderrequest");
    const Json body = req.jsonBody();
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    db::Transaction tx(conn);
    const auto head = OrderHead::load(req, req.idParam(), true);
    head.requireEditable(req);
    requireDaily(req, head.id);
    FieldErrors errors;
    OrderWeekday weekday = OrderWeekday::load(conn, tenantId, head.id).value_or(OrderWeekday{}).patched(body, errors);
    // Throwing here leaves the transaction uncommitted, so nothing is written.
    errors.throwIfAny();
    weekday.save(conn, tenantId, head.id);
    // Runs inside the same transaction, so schedule days, amounts and totals reflect the new
    // pattern when it commits.
    OrderTotals::recompute(conn, tenantId, head.id);
    tx.commit();
    return weekday.toJson(head.id);
}

}  // namespace

void registerOrderWeekdayRoutes(http::Router& router) {
    const std::string path = "/v1/crm/requests/{id}/weekday/";
    router.add("GET", path, Access::Tenant, [](Request& req) { return Response::json(read(req)); });
    router.add("PATCH", path, Access::Tenant, [](Request& req) { return Response::json(write(req)); });
}

}  // namespace tovu::orders
