/*
 * Serves an order's pause endpoints: listing its pause rows, and starting or ending a pause. A
 * pause is a row in order_pauses, and the running pause is the row with no end_at. toggle loads
 * the order inside a transaction, takes the wanted state from the body or else flips the current
 * one, then inserts a row or closes the running row. It answers with the last row of the re-read
 * list.
 */
#include "orders/OrderPauses.h"

#include <optional>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/ActionRefusal.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/TenantSettings.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using http::Request;
using http::Response;
using http::Text;
using Json = nlohmann::json;

namespace {

Json record(const std::vector<Json>& r) {
    // `created_by` may be null; the same value is sent under both `created_by` and `user`.
    const Json user = r[1].is_null() ? Json(nullptr) : Json(db::asInt(r[1]));
    return {{"id", db::asInt(r[0])}, {"created_by", user}, {"user", user}, {"start_at", r[2]}, {"end_at", r[3]}};
}

Json pausesOf(db::Connection& conn, long long tenantId, long long orderId) {
    Json out = Json::array();
    for (auto& r : conn.query("SELECT id, created_by, start_at, end_at FROM order_pauses "
                              "WHERE order_id = ? AND tenant_id = ? ORDER BY id",
                              {orderId, tenantId})
                       .rows)
        out.push_back(record(r));
    return out;
}

// The state a request asks for: absent or null toggles.
std::optional<bool> wanted(const Request& req) {
    const Json body = req.jsonBody();
    // A missing or null `paused` yields nullopt, which toggle turns into a flip of the current
    // state; any other non-boolean value is refused.
    if (!body.contains("paused") || body["paused"].is_null()) return std::nullopt;
    if (!body["paused"].is_boolean()) refuseActionField(req, "paused", Text{"invalid_bool", {}});
    return body["paused"].get<bool>();
}

}  // namespace

Json OrderPauses::list(const Request& req, long long orderId) {
    resources::requirePermission(req, "view_orderrequest");
    auto head = OrderHead::load(req, orderId);
    return pausesOf(req.conn(), req.caller.tenantId, head.id);
}

Json OrderPauses::toggle(const Request& req, long long orderId) {
    resources::requirePermission(req, "change_orderrequest");
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    db::Transaction tx(conn);
    // Requests for one order run one after another from here on.
    auto head = OrderHead::load(req, orderId, true);
    // The body is read only after the order is loaded inside the transaction, so the running pause
    // checked next is seen under the same transaction.
    const auto asked = wanted(req);
    auto running = conn.query("SELECT id FROM order_pauses WHERE order_id = ? AND tenant_id = ? AND end_at IS NULL",
                              {head.id, tenantId});
    const bool paused = !running.empty();
    // Example: with no running pause and no `paused`, pause is true and a pause starts. With
    // `{"paused": false}` and no running pause, neither branch runs and the answer reports false.
    const bool pause = asked.value_or(!paused);
    if (pause && !paused) {
        // Starting needs the tenant's `order_pause` setting on, and an order that is not archived
        // and has status InRent or Exceed.
        if (!settingOn(tenantSettings(conn, tenantId), "order_pause"))
            refuseAction(req, Text{"pause_off", {}}, "pause_off");
        const auto s = static_cast<OrderStatus>(head.status);
        if (head.deleted || (s != OrderStatus::InRent && s != OrderStatus::Exceed))
            refuseAction(req, Text{"pause_not_out", {}}, "pause_not_out");
        // `created_by` is stored as null when the caller has no user id (zero).
        conn.query("INSERT INTO order_pauses (tenant_id, order_id, created_by, start_at) VALUES (?, ?, ?, ?)",
                   {tenantId, head.id, req.caller.userId ? Json(req.caller.userId) : Json(nullptr), nowIso()});
    } else if (!pause && paused) {
        // A running pause can always be ended, whatever became of the order meanwhile.
        conn.query("UPDATE order_pauses SET end_at = ? WHERE id = ? AND tenant_id = ?",
                   {nowIso(), running.scalar(), tenantId});
    }
    // The list is re-read before commit so the answer includes the row just inserted or closed. It
    // is ordered by id, so its last row is the running pause if there is one, else the latest.
    Json pauses = pausesOf(conn, tenantId, head.id);
    tx.commit();
    return {{"paused", pause}, {"pause", pauses.empty() ? Json(nullptr) : pauses.back()}};
}

// GET and POST share one path; GET lists the pauses and POST toggles.
void OrderPauses::mount(http::Router& router) {
    const std::string path = "/v1/crm/requests/{id}/pause/";
    router.add("GET", path, http::Access::Tenant, [](Request& req) { return Response::json(list(req, req.idParam())); });
    router.add("POST", path, http::Access::Tenant,
               [](Request& req) { return Response::json(toggle(req, req.idParam())); });
}

}  // namespace tovu::orders
