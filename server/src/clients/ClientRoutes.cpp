/*
 * Mounts the clients endpoints and those of related modules. Single-record handlers answer through
 * readClient, which adds rating relations and the current vehicle. Writes go through ClientWriter
 * inside a transaction that is committed before the record is read back. The statistics endpoint
 * reuses the list's own conditions and filters, so its figures describe the same clients as the
 * list.
 */
#include "clients/ClientRoutes.h"

#include <cstdio>

#include "app/Services.h"
#include "clients/BonusTransactions.h"
#include "clients/ClientDocuments.h"
#include "clients/ClientExport.h"
#include "clients/ClientImport.h"
#include "clients/ClientRatings.h"
#include "clients/ClientResource.h"
#include "clients/ClientWriter.h"
#include "clients/IdCardRecognition.h"
#include "clients/WalletPasses.h"
#include "clients/WorkingConditions.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "resources/ListQuery.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::Access;
using http::Request;
using http::Response;
using Json = nlohmann::json;

namespace {

// The vehicle the client has now: a unit with car data on a line of a
// reserved or running order that has not come back (a running one first).
Json vehicleOf(const Request& req, long long clientId) {
    // Looks among the client's undeleted orders in statuses 1, 2, 5 and 6 for lines with no actual
    // end and no exchange, on units that have car data. Lines of status-1 orders sort after the
    // others, then the latest start and the highest line id win. No match gives null.
    auto r = req.conn().query(
        "SELECT u.id, u.name, u.unique_id, u.car_number FROM orders o JOIN order_items i ON i.order_id = o.id "
        "JOIN inventories u ON u.id = i.inventory_id WHERE o.tenant_id = ? AND o.client_id = ? AND o.status IN (1, 2, 5, 6) "
        "AND NOT o.deleted AND i.tenant_id = o.tenant_id AND i.fact_end_at IS NULL AND i.exchange_id IS NULL "
        "AND u.car IS NOT NULL ORDER BY CASE WHEN o.status = 1 THEN 1 ELSE 0 END, i.start_at DESC, i.id DESC LIMIT 1",
        {req.caller.tenantId, clientId});
    if (r.empty()) return nullptr;
    const auto& row = r.rows[0];
    return {{"id", db::asInt(row[0])}, {"name", row[1]}, {"unique_id", row[2]}, {"number", row[3]}};
}

Json readClient(Request& req, const resources::ResourceEngine& engine, long long id) {
    // The record is wrapped in a one-element array because enrich works on arrays.
    Json rec = Json::array({engine.read(req, ClientResource::decl(), id)});
    ClientResource::enrich(req.conn(), req.caller.tenantId, rec);
    rec[0]["vehicle"] = vehicleOf(req, id);
    return rec[0];
}

// Formats a database numeric as text with two decimals, and null as 0.00. Example: "1234.5"
// becomes 1234.50.
std::string money(const Json& v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v.is_null() ? 0.0 : std::strtod(db::asText(v).c_str(), nullptr));
    return buf;
}

// Figures of the clients the list filters select.
Json statistics(Request& req) {
    resources::requirePermission(req, "view_client");
    const auto& decl = ClientResource::decl();
    auto& conn = req.conn();
    auto query = resources::ListQuery::build(req, decl, conn.dialect());
    resources::ExtraConditions scope;
    decl.conditions(req, scope);
    // Scopes to the caller's tenant, then adds the resource's own conditions and the query's
    // filters. They are added in the same order as their parameters below, so archive, search and
    // field filters all apply.
    std::string where = " WHERE t.tenant_id = ?";
    std::vector<Json> params{req.caller.tenantId};
    for (auto* part : {&scope.where, &query.where})
        for (const auto& w : *part) where += " AND " + w;
    params.insert(params.end(), scope.params.begin(), scope.params.end());
    params.insert(params.end(), query.params.begin(), query.params.end());
    // Counts clients, counts those with more than one order and those with an overdue amount, and
    // sums that amount. It averages orders_amount over clients with at least one order: the CASE
    // leaves the others NULL, which AVG skips, and an AVG over no rows gives null, shown as 0.00.
    auto r = conn.query(
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN t.orders_count > 1 THEN 1 ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN CAST(t.overdue_rentals_amount AS NUMERIC) > 0 THEN 1 ELSE 0 END), 0), "
        "COALESCE(SUM(CAST(t.overdue_rentals_amount AS NUMERIC)), 0), "
        "AVG(CASE WHEN t.orders_count > 0 THEN CAST(t.orders_amount AS NUMERIC) END) FROM " +
            decl.fromFor(where) + where,
        params);
    const auto& row = r.rows[0];
    return {{"count", db::asInt(row[0])}, {"multiple", db::asInt(row[1])}, {"overdue_count", db::asInt(row[2])},
            {"overdue_amount", money(row[3])}, {"avg", money(row[4])}};
}

}  // namespace

// The handlers capture engine by reference into services, so services must outlive the router.
// writer is copied into each handler that writes.
void registerClientRoutes(http::Router& router, const app::Services& services) {
    const auto& engine = services.engine;
    const ClientWriter writer(engine);
    const std::string base = "/v1/crm/clients/", item = base + "{id}/";

    router.add("GET", base, Access::Tenant, [&engine](Request& req) {
        Json page = engine.list(req, ClientResource::decl());
        ClientResource::enrich(req.conn(), req.caller.tenantId, page["results"]);
        return Response::json(page);
    });
    // The read-back happens after commit, so the 201 body shows the stored client with its
    // relations.
    router.add("POST", base, Access::Tenant, [&engine, writer](Request& req) {
        resources::requirePermission(req, "add_client");
        db::Transaction tx(req.conn());
        long long id = writer.create(req);
        tx.commit();
        return Response::json(readClient(req, engine, id), 201);
    });
    router.add("GET", item, Access::Tenant, [&engine](Request& req) {
        resources::requirePermission(req, "view_client");
        return Response::json(readClient(req, engine, req.idParam()));
    });
    auto patch = [&engine, writer](Request& req) {
        resources::requirePermission(req, "change_client");
        db::Transaction tx(req.conn());
        long long id = req.idParam();
        engine.read(req, ClientResource::decl(), id);  // 404 for clients of other tenants
        writer.update(req, id);
        tx.commit();
        return Response::json(readClient(req, engine, id));
    };
    // PUT and PATCH run the same handler.
    router.add("PATCH", item, Access::Tenant, patch);
    router.add("PUT", item, Access::Tenant, patch);
    router.add("DELETE", item, Access::Tenant, [&engine](Request& req) {
        db::Transaction tx(req.conn());
        engine.remove(req, ClientResource::decl(), req.idParam());
        tx.commit();
        return Response::empty(204);
    });

    router.add("GET", base + "general/", Access::Tenant, [](Request& req) { return Response::json(statistics(req)); });
    router.add("GET", base + "export/", Access::Tenant,
               [&engine](Request& req) { return ClientExport::run(req, engine); });
    router.add("POST", base + "import/{kind}/", Access::Tenant,
               [writer](Request& req) { return ClientImport::run(req, writer); });

    // Related modules add their own routes to the same router.
    ClientDocuments::registerRoutes(router);
    ClientRatings::registerRoutes(router, services);
    BonusTransactions::registerRoutes(router, services);
    WorkingConditions::registerRoutes(router, services);
    IdCardRecognition::mount(router, services);
    WalletPasses::mount(router);
}

}  // namespace tovu::clients
