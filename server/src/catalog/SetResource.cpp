/*
 * Serves inventory sets as a declaration over inventory_sets. Rows flagged `removed` are hidden,
 * and the `disabled` filter tests the `deleted` column. presentAll attaches the items and tariffs
 * of all listed sets through two batched lookups. The list, single read and `general/` first pass
 * the request through withStoredExclusions, which replaces a `filter_key` with the stored filter's
 * exclude_ids and validates the unit-count parameters. `general/` aggregates over the whole
 * filtered list. Creating a set inserts it and its first tariff in one transaction, and mount ends
 * by mounting the item and price routes.
 */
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
    // `removed` hides a set completely, while `deleted` is an ordinary field that the `disabled`
    // filter selects on.
    s.softDeleteColumn = "removed";
    s.extraParams = ProductUnitCounts::params();
    // The unit list's status filter is sent by the shared picker; a set has no status of its own.
    s.extraParams.insert(s.extraParams.end(), {"disabled", "status"});
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        c.where.push_back("NOT t.removed");
        // Without a `disabled` parameter, both disabled and enabled sets are listed.
        if (auto disabled = CatalogQuery::flag(req, "disabled")) {
            c.where.push_back("t.deleted = ?");
            c.params.push_back(*disabled);
        }
    };
    s.presentAll = [](const Request& req, Json& records) {
        // Two lookups cover every record instead of two per record. Both ofSets pre-seed each id,
        // so every record receives arrays.
        std::vector<long long> ids;
        for (const auto& rec : records) ids.push_back(rec["id"].get<long long>());
        auto items = SetItemResource::ofSets(req, ids);
        auto prices = SetPriceResource::ofSets(req, ids);
        for (auto& rec : records) {
            const long long id = rec["id"].get<long long>();
            rec["items"] = std::move(items[id]);
            rec["prices"] = std::move(prices[id]);
        }
    };
    return s;
}

void addStoredExclusions(const Request& req, const std::string& key, Request& out) {
    auto filter = filters::FilterStore::load(req, key);
    // A key that names no stored filter is refused.
    if (!filter) throw filters::FilterStore::notFound(key);
    if (filter->contains("exclude_ids")) {
        std::string ids;
        // The stored ids are re-serialised as a comma-separated list that replaces any exclude_ids
        // already in the query. For example, stored [4, 9] becomes "4,9". A stored filter without
        // exclude_ids leaves the query as it was.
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
    // filter_key is always stripped, so it never reaches the list as a parameter. A blank key is
    // ignored.
    std::erase_if(out.query, [](const auto& p) { return p.first == "filter_key"; });
    if (key && !trim(*key).empty()) addStoredExclusions(req, trim(*key), out);
    (void)ProductUnitCounts{out};  // a bad period or id list is refused even when nothing is listed
    return out;
}

// Figures of the filtered list: sets, whole sets in total and free, and the revenue of their order
// lines; aggregated by the database over the filtered sets rather than read set by set.
Json general(Request& req, const ResourceDecl& decl) {
    auto& conn = req.conn();
    // listedIds supplies an SQL id fragment with its parameters and the number of matching sets.
    auto [listed, params, count] = CatalogQuery::listedIds(req, decl);

    std::vector<Json> itemParams{req.caller.tenantId};
    // The tenant comes first, then the listing parameters. The revenue query below has the same
    // placeholders in the same order, so it reuses this vector.
    itemParams.insert(itemParams.end(), params.begin(), params.end());
    auto rows = conn.query("SELECT i.set_id, i.id, i.alternative_id, i.count, i.required, i.group_id FROM inventory_set_items i "
                           "WHERE i.tenant_id = ? AND i.set_id IN (" + listed + ") ORDER BY i.set_id, i.id",
                           itemParams);
    std::vector<long long> products;
    for (const auto& r : rows.rows) products.push_back(db::asInt(r[5]));
    // Column 5 is the item's group_id. The unit counts of all items are read in one call.
    auto units = ProductUnitCounts(req).of(products);
    long long total = 0, free = 0;
    // Rows are sorted by set_id, so each set's items form one contiguous run. For example, set ids
    // 3,3,8 give the runs [0,2) and [2,3). A set without items produces no rows and adds nothing.
    for (size_t first = 0; first < rows.size();) {
        std::vector<SetAvailability::Item> all, available;
        size_t end = first;
        for (; end < rows.size() && db::asInt(rows.rows[end][0]) == db::asInt(rows.rows[first][0]); ++end) {
            const auto& r = rows.rows[end];
            SetAvailability::Item item{db::asInt(r[1]), r[2].is_null() ? std::nullopt : std::optional<long long>(db::asInt(r[2])),
                                       db::asInt(r[3]), db::asBool(r[4]), 0};
            const auto& c = units[db::asInt(r[5])];
            item.units = c.total;
            all.push_back(item);
            item.units = c.free;
            available.push_back(item);
        }
        // A set for which SetAvailability yields no value counts as 0 whole sets.
        total += SetAvailability::of(all).value_or(0);
        free += SetAvailability::of(available).value_or(0);
        first = end;
    }

    pricing::Decimal amount;
    // The revenue query is skipped when no set matches, and the amount keeps its default. Lines of
    // deleted orders and of orders with status 3 are left out.
    if (count > 0) {
        auto r = conn.query("SELECT " + CatalogQuery::moneySum(req, "i.price_discount") +
                                " FROM order_items i JOIN orders o ON o.id = i.order_id WHERE i.tenant_id = ? AND NOT o.deleted "
                                "AND o.status <> 3 AND i.set_id IN (" + listed + ")",
                            itemParams);
        amount = CatalogQuery::moneySumValue(req, r.scalar());
    }
    return {{"count", count}, {"set_count", total}, {"set_available", free}, {"amount", amount.toString()}};
}

}  // namespace

const ResourceDecl& SetResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

Json SetResource::record(Request& req, long long id) {
    static const ResourceEngine reader;
    // A copy of the declaration with its conditions cleared, built once. It reads removed sets
    // too, and the disabled filter no longer applies.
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
        // The list and the single read go through withStoredExclusions because the embedded free
        // counts depend on exclude_ids.
        Request scoped = withStoredExclusions(req);
        return Response::json(engine.list(scoped, s));
    });
    router.add("GET", base + "general/", Access::Tenant, [&s](Request& req) {
        Request scoped = withStoredExclusions(req);
        return Response::json(general(scoped, s));
    });
    router.add("POST", base, Access::Tenant, [&engine, &s](Request& req) {
        // Insert, first tariff and read-back share one transaction. The read comes after addFirst
        // so the response already contains the first tariff.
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
    // PUT is served by the same handler as PATCH.
    auto patch = [&engine, &s](Request& req) { return Response::json(engine.update(req, s, req.idParam())); };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine, &s](Request& req) {
        engine.remove(req, s, req.idParam());
        return Response::empty(204);
    });
    // The sub-resources are mounted after the set routes.
    SetItemResource::mount(router, engine);
    SetPriceResource::mount(router, engine);
}

}  // namespace tovu::catalog
