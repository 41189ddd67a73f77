#include "catalog/SetResource.h"

#include "catalog/CatalogQuery.h"
#include "catalog/ProductUnitCounts.h"
#include "catalog/SetAvailability.h"
#include "catalog/SetItemResource.h"
#include "catalog/SetPriceResource.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "filters/FilterStore.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("inventory_sets");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 255},
                {.name = "category", .type = FieldType::Integer, .column = "t.category_id", .writeColumn = "category_id",
                 .required = true, .nullable = false, .references = "inventory_categories"},
                {.name = "unique_id", .type = FieldType::Text, .writeColumn = "unique_id", .required = true,
                 .nullable = false, .maxLength = 100},
                {.name = "image", .type = FieldType::File, .writeColumn = "image", .filterable = false, .orderable = false},
                {.name = "static", .type = FieldType::Bool, .writeColumn = "static", .nullable = false,
                 .defaultValue = false},
                {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false,
                 .defaultValue = Json::object()},
                {.name = "deleted", .type = FieldType::Bool, .nullable = false},
                resources::createdAtField()};
    s.search = {"name", "unique_id"};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_inventoryset";
    s.writePermissions("inventoryset");
    s.softDeleteColumn = "removed";
    s.extraParams = ProductUnitCounts::params();
    // The unit list's status filter is sent by the shared picker; a set has no status of its own.
    s.extraParams.insert(s.extraParams.end(), {"disabled", "status"});
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("NOT t.removed");
        if (auto disabled = CatalogQuery::flag(req, "disabled")) {
            c.where.push_back("t.deleted = ?");
            c.params.push_back(*disabled);
        }
    };
    s.present = [](const Request& req, Json& rec) {
        const long long id = rec["id"].get<long long>();
        rec["items"] = SetItemResource::ofSet(req, id);
        rec["prices"] = SetPriceResource::ofSet(req, id);
    };
    return s;
}

void addStoredExclusions(const Request& req, const std::string& key, Request& out) {
    auto filter = filters::FilterStore::load(req, key);
    if (!filter) throw filters::FilterStore::notFound(key);
    if (filter->contains("exclude_ids")) {
        std::string ids;
        for (long long id : CatalogQuery::idList((*filter)["exclude_ids"], "exclude_ids"))
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        std::erase_if(out.query, [](const auto& p) { return p.first == "exclude_ids"; });
        out.query.emplace_back("exclude_ids", ids);
    }
}

// `filter_key` names the order's stored filter: its `exclude_ids` (units
// already on the order) are left out of the free counts.
Request withStoredExclusions(const Request& req) {
    Request out = req;
    const auto* key = req.queryValue("filter_key");
    std::erase_if(out.query, [](const auto& p) { return p.first == "filter_key"; });
    if (key && !trim(*key).empty()) addStoredExclusions(req, trim(*key), out);
    (void)ProductUnitCounts{out};  // a bad period or id list is refused even when nothing is listed
    return out;
}

std::optional<long long> availability(const Json& items, const char* field) {
    std::vector<SetAvailability::Item> list;
    for (const auto& i : items)
        list.push_back({i["id"].get<long long>(),
                        i["alternative"].is_null() ? std::nullopt : std::optional<long long>(i["alternative"].get<long long>()),
                        i["count"].get<long long>(), i["required"].get<bool>(), i[field].get<long long>()});
    return SetAvailability::of(list);
}

// Figures of the filtered list: sets, whole sets in total and free, and the revenue of their order lines.
Json general(Request& req, const ResourceEngine& engine, const ResourceDecl& decl) {
    ResourceDecl all = decl;
    all.plainListWithoutPage = true;
    std::erase_if(req.query, [](const auto& p) { return p.first == "page" || p.first == "pageSize" || p.first == "page_size"; });
    Json sets = engine.list(req, all);
    long long total = 0, free = 0;
    std::vector<Json> params{req.caller.tenantId};
    for (const auto& s : sets) {
        total += availability(s["items"], "inventories_count").value_or(0);
        free += availability(s["items"], "inventories_free").value_or(0);
        params.push_back(s["id"]);
    }
    double amount = 0;
    if (!sets.empty()) {
        auto r = req.conn().query(
            "SELECT COALESCE(SUM(i.price_discount), 0) FROM order_items i JOIN orders o ON o.id = i.order_id "
            "WHERE i.tenant_id = ? AND NOT o.deleted AND o.status <> 3 AND i.set_id IN (" +
                CatalogQuery::marks(sets.size()) + ")",
            params);
        amount = std::strtod(db::asText(r.scalar()).c_str(), nullptr);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return {{"count", sets.size()}, {"set_count", total}, {"set_available", free}, {"amount", std::string(buf)}};
}

}  // namespace

const ResourceDecl& SetResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

Json SetResource::record(Request& req, long long id) {
    static const ResourceEngine reader;
    static const ResourceDecl any = [] {
        ResourceDecl s = decl();
        s.conditions = nullptr;
        return s;
    }();
    return reader.read(req, any, id);
}

void SetResource::mount(http::Router& router, const ResourceEngine& engine) {
    const auto& s = decl();
    const std::string base = "/v1/crm/inventories/sets/";
    router.add("GET", base, Access::Tenant, [&engine, &s](Request& req) {
        Request scoped = withStoredExclusions(req);
        return Response::json(engine.list(scoped, s));
    });
    router.add("GET", base + "general/", Access::Tenant, [&engine, &s](Request& req) {
        Request scoped = withStoredExclusions(req);
        return Response::json(general(scoped, engine, s));
    });
    router.add("POST", base, Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.addPerm);
        db::Transaction tx(req.conn());
        FieldErrors errors;
        long long id = engine.insert(req, s, engine.collectValues(req, s, true, 0, errors));
        SetPriceResource::addFirst(req, id);
        Json out = engine.read(req, s, id);
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.viewPerm);
        Request scoped = withStoredExclusions(req);
        return Response::json(engine.read(scoped, s, req.idParam()));
    });
    auto patch = [&engine, &s](Request& req) { return Response::json(engine.update(req, s, req.idParam())); };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine, &s](Request& req) {
        engine.remove(req, s, req.idParam());
        return Response::empty(204);
    });
    SetItemResource::mount(router, engine);
    SetPriceResource::mount(router, engine);
}

}  // namespace tovu::catalog
