/*
 * Holds what the parts of an inventory set share, such as its items and tariffs. Each route first
 * checks the `{set}` path id against the caller's tenant. A part's declaration is narrowed to the
 * rows of that set and guarded by the set's permissions, and listOf reads the parts of many sets
 * in one query so they can be embedded in set records. mount registers the list, create, read,
 * patch/put and delete routes over one shared copy of the declaration. Writes run inside a
 * transaction that is committed only after the engine call returns, and an optional prepareBody
 * hook rewrites the JSON body before create or update.
 */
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

// Every route calls this before its own work, so a set of another tenant, a removed set or a
// missing set answers 404 before the part is looked up at all.
long long SetPart::setOf(const Request& req) {
    const long long id = req.idParam("set");
    if (req.conn()
            .query("SELECT 1 FROM inventory_sets WHERE id = ? AND tenant_id = ? AND NOT removed", {id, req.caller.tenantId})
            .empty())
        throw ApiError(404, Text{"not_found", {}}, "not_found");
    return id;
}

void SetPart::scopeToSet(ResourceDecl& decl) {
    // The condition reads `{set}` from the route on each request, so one declaration serves every
    // set.
    decl.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("t.set_id = ?");
        c.params.push_back(req.idParam("set"));
    };
    decl.viewPerm = "view_inventoryset";
    decl.addPerm = decl.changePerm = decl.deletePerm = "change_inventoryset";
    decl.extraParams = ProductUnitCounts::params();
    decl.plainListWithoutPage = true;
    decl.defaultOrdering = "id";
}

std::map<long long, Json> SetPart::listOf(const Request& req, const ResourceDecl& decl, const std::vector<long long>& setIds) {
    std::map<long long, Json> out;
    // Every requested set gets a key with an empty array first, so sets without parts still
    // appear; the early return avoids a query with an empty IN list.
    for (long long id : setIds) out[id] = Json::array();
    if (setIds.empty()) return out;
    static const ResourceEngine reader;
    ResourceDecl many = decl;
    // Placeholders and parameters both come from the map, whose keys are distinct and sorted. For
    // example, setIds {7,5,7} gives two marks and the parameters 5 and 7, so the counts always
    // match.
    many.conditions = [&out](const Request&, resources::ExtraConditions& c) {
        c.where.push_back("t.set_id IN (" + CatalogQuery::marks(out.size()) + ")");
        for (const auto& entry : out) c.params.push_back(entry.first);
    };
    Request sub = req;
    // Only the query parameters that the declaration lists in extraParams survive. Paging, search
    // or filters meant for the parent list therefore never narrow the parts.
    std::erase_if(sub.query, [&](const auto& p) {
        return std::find(decl.extraParams.begin(), decl.extraParams.end(), p.first) == decl.extraParams.end();
    });
    // Records are grouped by their `set` value, so the declaration must expose a `set` field.
    for (auto& rec : reader.list(sub, many)) out[rec["set"].get<long long>()].push_back(std::move(rec));
    return out;
}

void SetPart::mount(http::Router& router, const ResourceEngine& engine, const std::string& name, const ResourceDecl& decl,
                    std::function<void(Request&, long long)> remove, std::function<void(Json&)> prepareBody) {
    const std::string base = "/v1/crm/inventories/sets/{set}/" + name + "/";
    // The declaration is copied into a shared pointer that the route lambdas keep alive. `engine`
    // is captured by reference and must outlive the router.
    auto s = std::make_shared<ResourceDecl>(decl);
    auto prepared = [prepareBody](Request& req) {
        // Without a hook, the request is returned as a plain copy.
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
        // The transaction opens after the body has been prepared; commit is reached only when
        // create returns.
        db::Transaction tx(req.conn());
        Json out = engine.create(sub, *s);
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, s](Request& req) {
        setOf(req);
        // The single read checks the view right itself before reading.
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
        // The result is discarded. This read only makes an id outside the set's scope fail here,
        // before the remove callback can touch it.
        engine.read(req, *s, req.idParam());
        db::Transaction tx(req.conn());
        remove(req, req.idParam());
        tx.commit();
        return Response::empty(204);
    });
}

}  // namespace tovu::catalog
