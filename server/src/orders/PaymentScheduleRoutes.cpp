/*
 * Serves the rows of payment_schedule_days over HTTP. List and read go through the shared resource
 * engine with one static declaration, and PATCH goes to markDayOff, the only write. markDayOff
 * runs in one transaction: it finds the row within the caller's tenant, loads its order and checks
 * that the order may be edited. It then stores the user's `weekend` choice and recomputes the
 * order's totals before committing, so the row it returns already carries the re-spread amounts.
 */
#include "orders/PaymentScheduleRoutes.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/OrderHead.h"
#include "orders/OrderTotals.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// Non-null decimal field, used for the two money columns of a day.
Field money(const std::string& name) { return {.name = name, .type = FieldType::Decimal, .nullable = false}; }

const ResourceDecl& scheduleDecl() {
    // Built once on first use and then shared by every route through scheduleDecl().
    static const ResourceDecl decl = [] {
        auto s = ResourceDecl::on("payment_schedule_days");
        s.fields = {
            resources::idField(),
            {.name = "request", .type = FieldType::Integer, .column = "t.order_id", .nullable = false},
            {.name = "date", .type = FieldType::Date, .nullable = false},
            money("amount"),
            money("amount_transaction"),
            {.name = "weekend", .type = FieldType::Bool, .nullable = false},
            {.name = "request_penalty", .type = FieldType::Integer, .column = "t.request_penalty_id"},
        };
        s.defaultOrdering = "date";
        s.viewPerm = "view_orderrequest";
        s.writePermissions("orderrequest");
        // Payments allocated to a day come with the payments themselves.
        s.present = [](const Request&, Json& record) { record["transactions"] = Json::array(); };
        return s;
    }();
    return decl;
}

Json markDayOff(Request& req, const ResourceEngine& engine) {
    const ResourceDecl& decl = scheduleDecl();
    requirePermission(req, decl.changePerm);
    const Json body = req.jsonBody();
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    db::Transaction tx(conn);
    // Filtering by tenant makes another tenant's row answer 404, the same as a missing one.
    auto row = conn.query("SELECT order_id, request_penalty_id FROM payment_schedule_days WHERE id = ? AND tenant_id = ?",
                          {req.idParam(), tenantId});
    if (row.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    const auto head = OrderHead::load(req, db::asInt(row.rows[0][0]), true);
    head.requireEditable(req);
    if (!body.contains("weekend")) throw ApiError::field("weekend", Text{"required", {}});
    if (!body["weekend"].is_boolean()) throw ApiError::field("weekend", Text{"invalid_bool", {}});
    // A penalty share is owed whatever the day.
    if (!row.rows[0][1].is_null()) throw ApiError::field("weekend", Text{"invalid_choice", {body["weekend"].dump()}});
    // Setting `explicit` marks the row as the user's choice, so later arranging of days keeps this
    // mark instead of following the order's work pattern.
    conn.query("UPDATE payment_schedule_days SET weekend = ?, explicit = ? WHERE id = ?",
               {body["weekend"].get<bool>(), true, req.idParam()});
    // Recomputed inside the same transaction, so the per-day amounts are spread again around the
    // new day off before commit; a failure here rolls the mark back too.
    OrderTotals::recompute(conn, tenantId, head.id);
    tx.commit();
    // Read after commit, so the answer shows the stored row with its new amount.
    return engine.read(req, decl, req.idParam());
}

}  // namespace

void registerPaymentScheduleRoutes(http::Router& router, const app::Services& services) {
    const ResourceEngine& engine = services.engine;
    const std::string base = "/v1/crm/requests/schedules/";
    router.add("GET", base, Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.list(req, scheduleDecl())); });
    router.add("GET", base + "{id}/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.read(req, scheduleDecl(), req.idParam())); });
    // PATCH is the only write route, so rows are created and removed only with the order's totals.
    router.add("PATCH", base + "{id}/", Access::Tenant,
               [&engine](Request& req) { return Response::json(markDayOff(req, engine)); });
}

}  // namespace tovu::orders
