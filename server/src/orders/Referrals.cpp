/*
 * Mounts the agent resource and the order-share routes (list, read, create, update, delete, pay)
 * on the router. Each share route checks its permission before it opens a transaction. Writes go
 * through the resource engine, with the checks from `shareDecl`. A share whose status is Paid can
 * no longer be changed or deleted.
 */
#include "orders/Referrals.h"

#include <cmath>

#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// These values are what the `status` column stores.
enum class ShareStatus : int { Paid = 0, Pending = 1 };

// Parses decimal text through a double and rounds to whole cents, so "12.34" gives 1234.
// Unparseable text gives 0.
long long cents(const Json& v) { return std::llround(std::strtod(db::asText(v).c_str(), nullptr) * 100); }

ResourceDecl agentDecl() {
    auto s = ResourceDecl::on("agents");
    s.fields = {resources::idField(),
                {.name = "name", .writeColumn = "name", .required = true, .nullable = false, .maxLength = 255},
                {.name = "phone", .writeColumn = "phone", .maxLength = 40},
                {.name = "comment", .writeColumn = "comment", .maxLength = 2000},
                resources::createdAtField()};
    s.search = {"name", "phone"};
    s.viewPerm = "view_orderrequest";
    s.addPerm = s.changePerm = s.deletePerm = "change_orderrequest";
    // Rejects a name made only of spaces and tabs; an empty string is rejected too, since nothing
    // in it is a non-blank.
    s.validate = [](Request&, Json& values, bool, long long, FieldErrors& errors) {
        if (values.contains("name") && values["name"].is_string() && values["name"].get<std::string>().find_first_not_of(" \t") == std::string::npos)
            errors.add("name", Text{"blank", {}});
    };
    return s;
}

// `paid_amount` and `status` have no write column. The create and pay routes set them.
ResourceDecl shareDecl() {
    auto s = ResourceDecl::on("order_referrals");
    s.fields = {resources::idField(),
                {.name = "request", .type = FieldType::Integer, .column = "t.order_id", .writeColumn = "order_id",
                 .required = true, .nullable = false, .references = "orders"},
                {.name = "agent", .type = FieldType::Integer, .column = "t.agent_id", .writeColumn = "agent_id",
                 .required = true, .nullable = false, .references = "agents"},
                {.name = "amount", .type = FieldType::Decimal, .writeColumn = "amount", .required = true,
                 .nullable = false},
                {.name = "paid_amount", .type = FieldType::Decimal, .nullable = false},
                {.name = "status", .type = FieldType::Integer, .nullable = false},
                resources::createdAtField()};
    s.defaultOrdering = "id";
    s.viewPerm = "view_orderrequest";
    s.addPerm = s.changePerm = s.deletePerm = "change_orderrequest";
    // The amount is a part of the order's total; one share per order.
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        auto& conn = req.conn();
        long long orderId = 0;
        if (creating) {
            // Values are keyed by write column, so the order arrives as "order_id", not "request".
            orderId = values.value("order_id", Json(0)).get<long long>();
            if (orderId && !conn.query("SELECT 1 FROM order_referrals WHERE order_id = ? AND tenant_id = ?",
                                       {orderId, req.caller.tenantId}).empty())
                errors.add("request", Text{"share_exists", {}});
        } else {
            orderId = db::asInt(conn.query("SELECT order_id FROM order_referrals WHERE id = ? AND tenant_id = ?",
                                           {id, req.caller.tenantId}).scalar());
            // On update a share cannot move to another order. The key is dropped so the write
            // leaves the column alone.
            if (values.contains("order_id") && values["order_id"] != orderId) errors.add("request", Text{"line_moved", {}});
            values.erase("order_id");
        }
        // The total check runs only when the amount is being written and the order is known.
        if (!values.contains("amount") || !orderId) return;
        auto total = conn.query("SELECT price_discount FROM orders WHERE id = ? AND tenant_id = ?",
                                {orderId, req.caller.tenantId});
        const long long amount = cents(values["amount"]);
        // Compared in whole cents, so the amount may equal the order's `price_discount` but not
        // exceed it. If the order row is missing, only the lower bound applies.
        if (amount < 0) errors.add("amount", Text{"min_value", {"0"}});
        else if (!total.empty() && amount > cents(total.scalar()))
            errors.add("amount", Text{"share_above_total", {db::asText(total.scalar())}});
    };
    return s;
}

// A share of the caller's tenant, locked for the change; 400 once it is paid.
Json unpaidShare(Request& req, const ResourceEngine& engine, const ResourceDecl& decl, long long id) {
    Json share = engine.read(req, decl, id);
    // Only status 0 counts as paid; Pending or any other value lets the change go on.
    if (share["status"] == static_cast<int>(ShareStatus::Paid))
        throw ApiError(400, Text{"share_paid", {}}, "share_paid");
    return share;
}

}  // namespace

// Every requested order gets an entry, an empty array when it has no shares. All orders are read
// in one query with one placeholder per id, after the tenant parameter.
std::map<long long, Json> Referrals::ofOrders(const Request& req, const std::vector<long long>& orderIds) {
    std::map<long long, Json> out;
    if (orderIds.empty()) return out;
    std::string marks;
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : orderIds) {
        out[id] = Json::array();
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(id);
    }
    // Ordering by id keeps each order's shares in creation order.
    for (auto& r : req.conn().query("SELECT order_id, id, agent_id, amount, status FROM order_referrals "
                                    "WHERE tenant_id = ? AND order_id IN (" + marks + ") ORDER BY id",
                                    params).rows) {
        char amount[48];
        // The amount is shown with two decimals after going through a double.
        std::snprintf(amount, sizeof amount, "%.2f", std::strtod(db::asText(r[3]).c_str(), nullptr));
        out[db::asInt(r[0])].push_back(
            {{"id", db::asInt(r[1])}, {"agent", db::asInt(r[2])}, {"amount", amount}, {"status", db::asInt(r[4])}});
    }
    return out;
}

// The decls are function statics, so the route lambdas use them without capturing. `engine` is
// captured by reference and must outlive the router's routes.
void Referrals::mount(http::Router& router, const app::Services& services) {
    static const ResourceDecl agents = agentDecl();
    static const ResourceDecl shares = shareDecl();
    const ResourceEngine& engine = services.engine;
    services.engine.mount(router, "v1/crm/agents", agents);

    const std::string base = "/v1/crm/requests/referrals/";
    router.add("GET", base, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, shares)); });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, shares.viewPerm);
        return Response::json(engine.read(req, shares, req.idParam()));
    });
    router.add("POST", base, Access::Tenant, [&engine](Request& req) {
        requirePermission(req, shares.addPerm);
        db::Transaction tx(req.conn());
        Json body = req.jsonBody();
        // One share at a time per order (SQLite serialises writers anyway).
        if (req.conn().dialect() == db::Dialect::Postgres && body.contains("request") && body["request"].is_number_integer())
            req.conn().query("SELECT 1 FROM orders WHERE id = ? AND tenant_id = ? FOR UPDATE",
                             {body["request"], req.caller.tenantId});
        FieldErrors errors;
        Json values = engine.collectValues(req, shares, true, 0, errors);
        // Status and paid amount are forced to an unpaid share whatever the body holds.
        values["status"] = static_cast<int>(ShareStatus::Pending);
        values["paid_amount"] = "0.00";
        long long id = engine.insert(req, shares, values);
        tx.commit();
        return Response::json(engine.read(req, shares, id), 201);
    });
    // PATCH and PUT share this handler. The paid check runs before the body is validated, so a
    // paid share is refused first.
    auto patch = [&engine](Request& req) {
        requirePermission(req, shares.changePerm);
        db::Transaction tx(req.conn());
        const long long id = req.idParam();
        unpaidShare(req, engine, shares, id);
        FieldErrors errors;
        Json values = engine.collectValues(req, shares, false, id, errors);
        engine.write(req, shares, id, values);
        tx.commit();
        return Response::json(engine.read(req, shares, id));
    };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, shares.deletePerm);
        db::Transaction tx(req.conn());
        unpaidShare(req, engine, shares, req.idParam());
        req.conn().query("DELETE FROM order_referrals WHERE id = ? AND tenant_id = ?", {req.idParam(), req.caller.tenantId});
        tx.commit();
        return Response::empty(204);
    });
    // Paying settles the whole share; paying again changes nothing.
    router.add("POST", base + "{id}/pay/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, shares.changePerm);
        db::Transaction tx(req.conn());
        engine.read(req, shares, req.idParam());
        // `paid_amount` is copied from `amount` in the same statement, so it equals the amount as
        // it stands at payment.
        req.conn().query("UPDATE order_referrals SET status = ?, paid_amount = amount WHERE id = ? AND tenant_id = ?",
                         {static_cast<int>(ShareStatus::Paid), req.idParam(), req.caller.tenantId});
        tx.commit();
        return Response::json(engine.read(req, shares, req.idParam()));
    });
}

}  // namespace tovu::orders
