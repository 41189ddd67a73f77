/*
 * Serves the shared catalogue of integration modules and each tenant's connection to them. The
 * catalogue is listed and read through ResourceEngine with a declaration that has no tenant
 * column. connect requires every setting a module lists under extra.fields, seals the given values
 * with SecretBox, then updates the tenant's row or inserts one; bulk_connect repeats this for many
 * modules inside one transaction. requireConnected gates routes on the connected flag, and the
 * outside-service routes call it before throwing 502.
 */
#include "settings/IntegrationRoutes.h"

#include "common/SecretBox.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/BulkRows.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::settings {

using namespace routing;

namespace {

// The catalogue is shared by all tenants, so the tenant column is cleared and lists and reads are
// not filtered by tenant.
ResourceDecl catalogueDecl() {
    auto s = ResourceDecl::on("integrations");
    s.tenantColumn.clear();
    s.fields = {resources::idField(),
                {.name = "slug", .type = FieldType::Text, .nullable = false},
                {.name = "code", .type = FieldType::Text, .nullable = false},
                {.name = "name", .type = FieldType::Text, .nullable = false},
                {.name = "icon", .type = FieldType::Text, .nullable = false},
                {.name = "comment", .type = FieldType::Text, .nullable = false},
                {.name = "category", .type = FieldType::Text, .nullable = false},
                {.name = "extra", .type = FieldType::Json, .nullable = false}};
    s.search = {"name", "slug", "code"};
    s.defaultOrdering = "id";
    // Without a page parameter, the list comes back as a bare array.
    s.plainListWithoutPage = true;
    return s;
}

// A module by slug, or by code for modules without one.
Json findModule(db::Connection& conn, const std::string& slugOrCode) {
    // One value is matched against both slug and code. If several rows match, the lowest id wins.
    auto r = conn.query("SELECT id, slug, code, extra FROM integrations WHERE slug = ? OR code = ? ORDER BY id LIMIT 1",
                        {slugOrCode, slugOrCode});
    if (r.empty()) throw ApiError(404, Text{"integration_unknown", {}}, "not_found");
    // extra is parsed without throwing. When it is missing, unparsable or has no "fields", the
    // module requires no settings.
    auto extra = Json::parse(db::asText(r.rows[0][3]), nullptr, false);
    return {{"id", r.rows[0][0]}, {"slug", r.rows[0][1]}, {"code", r.rows[0][2]},
            {"fields", extra.is_object() && extra.contains("fields") ? extra["fields"] : Json::array()}};
}

// Connects one module with the settings it asks for (kept sealed: they are keys to outside services).
void connect(Request& req, const std::string& slug, const Json& body, const std::string& errorPrefix) {
    auto& conn = req.conn();
    Json module = findModule(conn, slug);
    // Settings may be nested under "extra" or sent as the body itself.
    Json given = body.contains("extra") && body["extra"].is_object() ? body["extra"] : body;
    Json values = Json::object();
    FieldErrors errors;
    for (const auto& f : module["fields"]) {
        std::string name = f.get<std::string>();
        // A missing key or a blank string counts as missing, while non-string values are accepted
        // as given. errorPrefix lets bulk errors name the item, as in "items.2.token".
        if (!given.contains(name) || (given[name].is_string() && trim(given[name].get<std::string>()).empty()))
            errors.add(errorPrefix + name, Text{"required", {}});
        else values[name] = given[name];
    }
    errors.throwIfAny();
    // A module with no settings stores "{}" without sealing.
    std::string sealed = values.empty() ? "{}" : SecretBox::seal(values.dump());
    // Updates first and inserts only when no row changed, so reconnecting reuses the tenant's row.
    auto r = conn.query("UPDATE tenant_integrations SET connected = ?, settings = ?, updated_at = ? "
                        "WHERE tenant_id = ? AND integration_id = ?",
                        {true, sealed, nowIso(), req.caller.tenantId, module["id"]});
    if (r.affected == 0)
        conn.query("INSERT INTO tenant_integrations (tenant_id, integration_id, connected, settings) VALUES (?, ?, ?, ?)",
                   {req.caller.tenantId, module["id"], true, sealed});
}

Json connection(Request& req, long long moduleId) {
    auto r = req.conn().query("SELECT id, integration_id, connected FROM tenant_integrations "
                              "WHERE tenant_id = ? AND integration_id = ?",
                              {req.caller.tenantId, moduleId});
    // Without a row the module reports as not connected and carries no id.
    if (r.empty()) return {{"integration", moduleId}, {"connected", false}};
    return {{"id", r.rows[0][0]}, {"integration", r.rows[0][1]}, {"connected", db::asBool(r.rows[0][2])}};
}

// Kaspi and Ringostat live outside; from here they cannot be reached, so a
// connected module reports the outside service as unreachable.
Response outsideService(Request& req, const std::string& slug) {
    // A module that is not connected gets 409 from requireConnected. A connected one always gets
    // 502, so no Response is ever returned.
    requireConnected(req, slug);
    throw ApiError(502, Text{"integration_unreachable", {}}, "integration_unreachable").with("integration", slug);
}

}  // namespace

// The module counts as connected only when the tenant's row exists and its flag is true.
void requireConnected(const Request& req, const std::string& slug) {
    auto r = req.conn().query("SELECT ti.connected FROM tenant_integrations ti JOIN integrations i ON i.id = ti.integration_id "
                              "WHERE ti.tenant_id = ? AND (i.slug = ? OR i.code = ?)",
                              {req.caller.tenantId, slug, slug});
    if (r.empty() || !db::asBool(r.scalar()))
        throw ApiError(409, Text{"integration_disconnected", {slug}}, "integration_disconnected").with("integration", slug);
}

void registerIntegrationRoutes(http::Router& router, const app::Services& s) {
    // A function-local static is built once, and the handlers refer to it for the router's
    // lifetime.
    static const ResourceDecl catalogue = catalogueDecl();
    // The engine is captured by reference, so the Services object must outlive the router.
    const auto& engine = s.engine;
    const std::string base = "/v1/crm/integrations/";

    router.add("GET", base, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, catalogue)); });
    router.add("GET", base + "{slug}/", Access::Tenant, [&engine](Request& req) {
        Json module = findModule(req.conn(), req.param("slug"));
        // Reads through the engine by the module's id, then attaches this tenant's connection
        // state.
        Json rec = engine.read(req, catalogue, module["id"].get<long long>());
        rec["connection"] = connection(req, module["id"].get<long long>());
        return Response::json(rec);
    });

    router.add("POST", base + "{slug}/connect/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_integration");
        Json body = req.jsonBody();
        connect(req, req.param("slug"), body, "");
        // The module is looked up again only to find the id for the connection answer.
        return Response::json(connection(req, findModule(req.conn(), req.param("slug"))["id"].get<long long>()));
    });

    router.add("POST", base + "bulk_connect/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_integration");
        Json body = req.jsonBody();
        if (!body.contains("items") || !body["items"].is_array()) throw ApiError::field("items", Text{"invalid_list", {}});
        // The item count is checked by checkBulkRows before any work begins.
        resources::checkBulkRows(body["items"].size());
        // Any throw before commit leaves the earlier items' writes in this batch uncommitted.
        db::Transaction tx(req.conn());
        Json out = Json::array();
        size_t i = 0;
        for (const auto& item : body["items"]) {
            if (!item.is_object() || !item.contains("slug") || !item["slug"].is_string())
                throw ApiError::field("items", Text{"invalid_object", {}});
            // The item's index becomes part of the error prefix, and the item itself serves as the
            // body.
            connect(req, item["slug"], item, "items." + std::to_string(i++) + ".");
            out.push_back(connection(req, findModule(req.conn(), item["slug"])["id"].get<long long>()));
        }
        tx.commit();
        return Response::json(out);
    });

    router.add("POST", base + "{slug}/disconnect/", Access::Tenant, [](Request& req) {
        requirePermission(req, "change_integration");
        // Disconnecting a module with no row changes nothing, and the answer shows it as not
        // connected.
        Json module = findModule(req.conn(), req.param("slug"));
        // The record and its settings stay, so reconnecting restores them.
        req.conn().query("UPDATE tenant_integrations SET connected = ?, updated_at = ? WHERE tenant_id = ? AND integration_id = ?",
                         {false, nowIso(), req.caller.tenantId, module["id"]});
        return Response::json(connection(req, module["id"].get<long long>()));
    });

    // Each of these routes answers only through outsideService, for the module slug it names.
    router.add("POST", base + "kaspi/connect/", Access::Tenant, [](Request& req) { return outsideService(req, "kaspi_payments"); });
    router.add("POST", base + "kaspi/verify/", Access::Tenant, [](Request& req) { return outsideService(req, "kaspi_payments"); });
    router.add("GET", base + "ringostat/calls/", Access::Tenant, [](Request& req) { return outsideService(req, "ringostat"); });
    router.add("GET", base + "ringostat/accounts/online/", Access::Tenant,
               [](Request& req) { return outsideService(req, "ringostat"); });
    router.add("POST", base + "ringostat/outward_call/", Access::Tenant,
               [](Request& req) { return outsideService(req, "ringostat"); });
    router.add("POST", base + "ringostat/clients/", Access::Tenant, [](Request& req) { return outsideService(req, "ringostat"); });
}

}  // namespace tovu::settings
