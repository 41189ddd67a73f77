#include "catalog/SetPart.h"

#include <algorithm>

#include "catalog/CatalogQuery.h"
#include "catalog/ProductUnitCounts.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

long long SetPart::setOf(const Request& req) {
    const long long id = req.idParam("set");
    if (req.conn()
            .query("SELECT 1 FROM inventory_sets WHERE id = ? AND tenant_id = ? AND NOT removed", {id, req.caller.tenantId})
            .empty())
        throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

void SetPart::scopeToSet(ResourceSpec& spec) {
    spec.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("t.set_id = ?");
        c.params.push_back(req.idParam("set"));
    };
    spec.viewPerm = "view_inventoryset";
    spec.addPerm = spec.changePerm = spec.deletePerm = "change_inventoryset";
    spec.extraParams = ProductUnitCounts::params();
    spec.plainListWithoutPage = true;
    spec.defaultOrdering = "id";
}

Json SetPart::listOf(const Request& req, const ResourceSpec& spec, long long setId) {
    static const ResourceEngine reader;
    Request sub = req;
    sub.params["set"] = std::to_string(setId);
    std::erase_if(sub.query, [&](const auto& p) {
        return std::find(spec.extraParams.begin(), spec.extraParams.end(), p.first) == spec.extraParams.end();
    });
    return reader.list(sub, spec);
}

void SetPart::mount(http::Router& router, const ResourceEngine& engine, const std::string& name, const ResourceSpec& spec,
                    std::function<void(Request&, long long)> remove, std::function<void(Json&)> prepareBody) {
    const std::string base = "/v1/crm/inventories/sets/{set}/" + name + "/";
    auto s = std::make_shared<ResourceSpec>(spec);
    auto prepared = [prepareBody](Request& req) {
        if (!prepareBody) return req;
        Json body = req.jsonBody();
        prepareBody(body);
        return CatalogQuery::withBody(req, body);
    };
    router.add("GET", base, Access::Tenant, [&engine, s](Request& req) {
        setOf(req);
        return Response::json(engine.list(req, *s));
    });
    router.add("POST", base, Access::Tenant, [&engine, s, prepared](Request& req) {
        setOf(req);
        Request sub = prepared(req);
        db::Transaction tx(req.conn());
        Json out = engine.create(sub, *s);
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, s](Request& req) {
        setOf(req);
        requirePermission(req, s->viewPerm);
        return Response::json(engine.read(req, *s, req.idParam()));
    });
    auto patch = [&engine, s, prepared](Request& req) {
        setOf(req);
        Request sub = prepared(req);
        db::Transaction tx(req.conn());
        Json out = engine.update(sub, *s, req.idParam());
        tx.commit();
        return Response::json(out);
    };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine, s, remove](Request& req) {
        setOf(req);
        requirePermission(req, s->deletePerm);
        engine.read(req, *s, req.idParam());
        db::Transaction tx(req.conn());
        remove(req, req.idParam());
        tx.commit();
        return Response::empty(204);
    });
}

}  // namespace tovu::catalog
