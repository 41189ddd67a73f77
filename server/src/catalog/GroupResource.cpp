/*
 * Declares the product resource over inventory_groups and mounts its routes: list with extra
 * filters, create and update that can also add units, create that can also add tariffs, read,
 * delete through DisableRequests, the product's units, and unit counts per status and per state.
 * buildDecl supplies computed unit counts, validation and per-page presentation of tariffs,
 * sublease flags and period-based free counts. Create runs in one transaction in the order insert
 * product, add units, add tariffs, read back, commit; update does the same without tariffs.
 */
#include "catalog/GroupResource.h"

#include <cstdio>
#include <map>

#include "catalog/CatalogQuery.h"
#include "catalog/CatalogSearch.h"
#include "catalog/DisableRequests.h"
#include "catalog/InventoryResource.h"
#include "catalog/PeriodAvailability.h"
#include "catalog/SubleasePeriods.h"
#include "catalog/TariffResource.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Multipart.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

// addUnits inserts at most this many rows per INSERT, e.g. 250 units take three statements of 100,
// 100 and 50.
constexpr size_t kUnitsPerStatement = 100;

// Correlated condition tying alias u to the product row t and leaving out deleted and removed
// units; every unit count and unit filter in this file's product declaration uses it.
const std::string kLiveUnits = "u.tenant_id = t.tenant_id AND u.group_id = t.id AND NOT u.deleted AND NOT u.removed";

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("inventory_groups");
    // inventories_count and inventories_free are correlated subqueries over live units, free
    // meaning status 0. has_sublease is a constant false column that presentAll overwrites for
    // each page.
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 255},
                {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
                {.name = "category", .type = FieldType::Integer, .column = "t.category_id", .writeColumn = "category_id",
                 .references = "inventory_categories"},
                {.name = "unique_id", .type = FieldType::Text, .writeColumn = "unique_id", .maxLength = 100},
                {.name = "comment", .type = FieldType::Text, .writeColumn = "comment", .maxLength = 5000,
                 .defaultValue = ""},
                {.name = "lifetime", .type = FieldType::Integer, .writeColumn = "lifetime"},
                {.name = "image", .type = FieldType::File, .writeColumn = "image", .filterable = false, .orderable = false},
                {.name = "barcode", .type = FieldType::Text, .writeColumn = "barcode", .maxLength = 50},
                {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false,
                 .defaultValue = Json::object()},
                {.name = "inventories_count", .type = FieldType::Integer,
                 .column = "(SELECT COUNT(*) FROM inventories u WHERE " + kLiveUnits + ")", .nullable = false},
                {.name = "inventories_free", .type = FieldType::Integer,
                 .column = "(SELECT COUNT(*) FROM inventories u WHERE " + kLiveUnits + " AND u.status = 0)",
                 .nullable = false},
                // Filled per page (a unit subleased today); filtered by the `has_sublease` parameter.
                {.name = "has_sublease", .type = FieldType::Bool, .column = "(1 = 0)", .filterable = false,
                 .orderable = false, .nullable = false},
                {.name = "disabled", .type = FieldType::Bool, .nullable = false},
                resources::createdAtField()};
    s.search = {"name", "unique_id"};
    s.searchIndex = &productSearch();
    s.defaultOrdering = "-id";
    s.viewPerm = "view_inventorygroup";
    s.writePermissions("inventorygroup");
    // Query parameters accepted besides the field filters, together with those PeriodAvailability
    // reads.
    s.extraParams = {"free", "saleable", "status", "rental_point", "has_sublease", "sublease_user", "fleet_status",
                     "mode", "available", "points"};
    s.extraParams.insert(s.extraParams.end(), PeriodAvailability::params().begin(), PeriodAvailability::params().end());
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        // Removed products never appear; disabled ones still do.
        c.where.push_back("NOT t.removed");
        // With a period (the order editor's picker) "free" means free in that period.
        const auto ask = PeriodAvailability::fromQuery(req);
        // free keeps products with at least one live unit that is free: in the asked period when
        // one is given, otherwise with status 0.
        if (CatalogQuery::flag(req, "free").value_or(false))
            c.where.push_back("EXISTS (SELECT 1 FROM inventories u WHERE " + kLiveUnits + " AND " +
                              (ask ? PeriodAvailability::freeCondition(req, "u", *ask, c.params) : "u.status = 0") + ")");
        // saleable maps true to type 1 and false to type 0; when absent, no condition is added.
        if (auto saleable = CatalogQuery::flag(req, "saleable")) {
            c.where.push_back("t.type = ?");
            c.params.push_back(*saleable ? 1 : 0);
        }
        // status and rental_point keep products having at least one live unit with a listed value;
        // a blank value or empty list adds nothing.
        for (const char* unitField : {"status", "rental_point"}) {
            const auto* v = req.queryValue(unitField);
            if (!v || trim(*v).empty()) continue;
            auto ids = CatalogQuery::idList(Json(*v), unitField);
            if (ids.empty()) continue;
            std::string column = std::string(unitField) == "status" ? "u.status" : "u.rental_point_id";
            c.where.push_back("EXISTS (SELECT 1 FROM inventories u WHERE " + kLiveUnits + " AND " + column + " IN (" +
                              CatalogQuery::marks(ids.size()) + "))");
            for (long long id : ids) c.params.push_back(id);
        }
        // Products with a unit subleased today (by one partner, with `sublease_user`); false: none.
        SubleasePeriods::addListFilters(req, c, "u", [](const std::string& onUnit) {
            return "EXISTS (SELECT 1 FROM inventories u WHERE " + kLiveUnits + " AND " + onUnit + ")";
        });
    };
    // unique_id is trimmed and a blank one stored as null; a null comment becomes empty text; type
    // must be 0 or 1; a negative integer lifetime is refused.
    s.validate = [](Request&, Json& values, bool, long long, FieldErrors& errors) {
        if (values.contains("unique_id") && values["unique_id"].is_string()) {
            std::string article = trim(values["unique_id"].get<std::string>());
            values["unique_id"] = article.empty() ? Json(nullptr) : Json(article);
        }
        if (values.contains("comment") && values["comment"].is_null()) values["comment"] = "";
        if (values.contains("type") && values["type"] != 0 && values["type"] != 1)
            errors.add("type", Text{"invalid_choice", {values["type"].dump()}});
        if (values.contains("lifetime") && values["lifetime"].is_number_integer() && values["lifetime"].get<long long>() < 0)
            errors.add("lifetime", Text{"invalid_integer", {}});
    };
    // Tariffs and sublease flags are fetched for the whole page in two calls, not once per record.
    s.presentAll = [](const Request& req, Json& records) {
        std::vector<long long> ids;
        for (const auto& rec : records) ids.push_back(rec["id"].get<long long>());
        auto tariffs = TariffResource::ofGroups(req, ids);
        const auto subleased = SubleasePeriods::subleasedGroups(req, ids);
        for (auto& rec : records) {
            rec["tarifs"] = std::move(tariffs[rec["id"].get<long long>()]);
            rec["has_sublease"] = subleased.count(rec["id"].get<long long>()) > 0;
        }
        // Asked with an order's period: the units free in it (at the asked rental point), not those free now.
        if (auto ask = PeriodAvailability::fromQuery(req)) {
            std::vector<long long> points;
            if (const auto* p = req.queryValue("rental_point"); p && !trim(*p).empty())
                points = CatalogQuery::idList(Json(*p), "rental_point");
            // A product missing from freeCounts reads as 0 through std::map's operator[], so it
            // shows no free units.
            std::map<long long, long long> free;
            for (auto [group, count] : PeriodAvailability::freeCounts(req, *ask, ids, points)) free[group] = count;
            for (auto& rec : records) rec["inventories_free"] = free[rec["id"].get<long long>()];
        }
    };
    return s;
}

// The fields of `inventory_form` checked the way the unit resource checks them.
ResourceDecl unitFormDecl() {
    ResourceDecl s = ResourceDecl::on("inventories");
    s.fields = {{.name = "count", .type = FieldType::Integer, .writeColumn = "count", .required = true, .nullable = false},
                {.name = "rental_point", .type = FieldType::Integer, .writeColumn = "rental_point_id",
                 .references = "rental_points"},
                {.name = "buy_price", .type = FieldType::Decimal, .writeColumn = "buy_price"},
                {.name = "buy_date", .type = FieldType::Date, .writeColumn = "buy_date"}};
    // count must lie in 0..kMaxUnitsAtOnce, and a positive count needs a rental point; count 0
    // passes and adds nothing.
    s.validate = [](Request&, Json& values, bool, long long, FieldErrors& errors) {
        long long count = values.value("count", 0LL);
        if (count < 0 || count > GroupResource::kMaxUnitsAtOnce)
            errors.add("count", Text{"out_of_range", {"0", std::to_string(GroupResource::kMaxUnitsAtOnce)}});
        if (count > 0 && values.value("rental_point_id", Json()).is_null()) errors.add("rental_point", Text{"required", {}});
    };
    return s;
}

// Creates each tariff row through the tariff resource as if it were posted alone, bound to this
// product. A null form adds nothing; a non-array form or a non-object row is a 400. A row without
// order gets its 1-based position, e.g. three rows with only the second carrying order 5 get 1, 5
// and 3.
void addTariffs(Request& req, const resources::ResourceEngine& engine, long long groupId, const Json& rows) {
    if (rows.is_null()) return;
    if (!rows.is_array()) throw ApiError::field("tarif_form", Text{"invalid_list", {}});
    int position = 0;
    for (auto row : rows) {
        ++position;
        if (!row.is_object()) throw ApiError::field("tarif_form", Text{"invalid_object", {}});
        row["inventory_group"] = groupId;
        // Any inventory key in a row is dropped, so the row is bound to the product alone.
        row.erase("inventory");
        if (!row.contains("order") || row["order"].is_null()) row["order"] = position;
        Request sub = CatalogQuery::withBody(req, row);
        engine.create(sub, TariffResource::decl());
    }
}

}  // namespace

// Built once on first use and shared by every route.
const ResourceDecl& GroupResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

// Creates count units for the product from an inventory_form object and returns their ids in
// insert order. A null form or a count of 0 returns an empty list without reading the product.
// fallbackPoint fills rental_point when the form has none.
std::vector<long long> GroupResource::addUnits(Request& req, const resources::ResourceEngine& engine, long long groupId,
                                               const Json& form, const Json& fallbackPoint) {
    std::vector<long long> ids;
    if (form.is_null()) return ids;
    if (!form.is_object()) throw ApiError::field("inventory_form", Text{"invalid_object", {}});
    requirePermission(req, "add_inventory");
    Json body = form;
    if ((!body.contains("rental_point") || body["rental_point"].is_null()) && !fallbackPoint.is_null())
        body["rental_point"] = fallbackPoint;
    static const ResourceDecl formDecl = unitFormDecl();
    Request sub = CatalogQuery::withBody(req, body);
    FieldErrors errors;
    // The form is checked through unitFormDecl as a create, with a sub-request whose body is the
    // merged form.
    Json v = engine.collectValues(sub, formDecl, true, 0, errors);
    long long count = v["count"].get<long long>();
    if (count == 0) return ids;

    auto& conn = req.conn();
    // The product's row is locked until the caller commits, so that units
    // added at once to one product get numbers one after the other instead
    // of the same ones (SQLite's write lock already serialises them).
    std::string lockProduct = conn.dialect() == db::Dialect::Postgres ? " FOR UPDATE" : "";
    auto product = conn.query("SELECT name, unique_id, category_id, lifetime FROM inventory_groups WHERE id = ? AND tenant_id = ?" +
                                  lockProduct,
                              {groupId, req.caller.tenantId});
    // An unknown product or another tenant's product gives 404.
    if (product.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    const auto& p = product.rows[0];
    // Unit numbers are built on the product's unique_id, or on its id when that is null.
    std::string article = p[1].is_null() ? std::to_string(groupId) : db::asText(p[1]);
    // Numbers continue after the product's earlier units.
    long long first = db::asInt(conn.query("SELECT COUNT(*) FROM inventories WHERE tenant_id = ? AND group_id = ?",
                                           {req.caller.tenantId, groupId})
                                    .scalar()) + 1;
    // Numbers start after the count of all the product's units, removed ones included, e.g.
    // article AB with 3 units gives AB-004 and AB-005 for two more. buy_price also fills
    // stock_price.
    Json price = v.value("buy_price", Json());
    const std::string columns = "(tenant_id, name, group_id, unique_id, rental_point_id, category_id, buy_price, buy_date, "
                                "stock_price, lifetime)";
    // done advances in the inner loop, so each outer pass covers the next batch.
    for (long long done = 0; done < count;) {
        long long batch = std::min<long long>(static_cast<long long>(kUnitsPerStatement), count - done);
        std::string sql = "INSERT INTO inventories " + columns + " VALUES ";
        std::vector<Json> params;
        for (long long i = 0; i < batch; ++i, ++done) {
            char number[32];
            // Zero-padded to at least three digits: 7 gives -007 and 1234 gives -1234.
            std::snprintf(number, sizeof number, "-%03lld", first + done);
            sql += std::string(i ? ", " : "") + "(" + CatalogQuery::marks(10) + ")";
            // Name, category and lifetime come from the product row; the ten values per row match
            // the ten columns.
            params.insert(params.end(), {req.caller.tenantId, p[0], groupId, article + number, v["rental_point_id"], p[2],
                                         price, v.value("buy_date", Json()), price, p[3]});
        }
        for (auto& r : conn.query(sql + " RETURNING id", params).rows) ids.push_back(db::asInt(r[0]));
    }
    return ids;
}

void GroupResource::mount(http::Router& router, const resources::ResourceEngine& engine) {
    const auto& s = decl();
    const std::string base = "/v1/crm/groups/";
    router.add("GET", base, Access::Tenant, [&engine, &s](Request& req) {
        auto scoped = CatalogQuery::forList(req, s);
        return Response::json(engine.list(req, scoped));
    });
    router.add("POST", base, Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.addPerm);
        // A multipart body becomes an empty object here, so inventory_form, tarif_form and
        // rental_point are taken only from JSON bodies.
        const bool multipart = http::isMultipart(req);
        Json body = multipart ? Json::object() : req.jsonBody();
        db::Transaction tx(req.conn());
        FieldErrors errors;
        Json values = engine.collectValues(req, s, true, 0, errors);
        long long id = engine.insert(req, s, values);
        // The top-level rental_point is the fallback for units whose form names none.
        addUnits(req, engine, id, body.value("inventory_form", Json()), body.value("rental_point", Json()));
        addTariffs(req, engine, id, body.value("tarif_form", Json()));
        Json out = engine.read(req, s, id);
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.viewPerm);
        return Response::json(engine.read(req, s, req.idParam()));
    });
    // Shared by PATCH and PUT: update, then optional units; tariffs are not added on update.
    auto patch = [&engine, &s](Request& req) {
        Json body = http::isMultipart(req) ? Json::object() : req.jsonBody();
        db::Transaction tx(req.conn());
        engine.update(req, s, req.idParam());
        addUnits(req, engine, req.idParam(), body.value("inventory_form", Json()), body.value("rental_point", Json()));
        Json out = engine.read(req, s, req.idParam());
        tx.commit();
        return Response::json(out);
    };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    // Deleting a product goes through DisableRequests as a Deleted record.
    DisableRequests::mountDelete(router, base + "{id}/", engine, s, true);

    router.add("GET", base + "{id}/inventories/", Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.viewPerm);
        // The product is read first, and any group parameter the client sent is replaced by the
        // path id, so the list shows only this product's units.
        engine.read(req, s, req.idParam());
        std::erase_if(req.query, [](const auto& p) { return p.first == "group"; });
        req.query.emplace_back("group", std::to_string(req.idParam()));
        auto scoped = CatalogQuery::forList(req, InventoryResource::decl());
        return Response::json(engine.list(req, scoped));
    });

    // Unit counts per status of the listed products.
    router.add("GET", base + "statuses/", Access::Tenant, [&s](Request& req) {
        requirePermission(req, s.viewPerm);
        // group__in lists the products; without it, or with an empty list, the answer is [].
        const auto* groups = req.queryValue("group__in");
        auto ids = groups ? CatalogQuery::idList(Json(*groups), "group__in") : std::vector<long long>{};
        Json out = Json::array();
        if (ids.empty()) return Response::json(out);
        std::vector<Json> params{req.caller.tenantId};
        for (long long id : ids) params.push_back(id);
        auto rows = req.conn().query("SELECT group_id, status, COUNT(*) FROM inventories WHERE tenant_id = ? AND NOT removed "
                                     "AND NOT deleted AND group_id IN (" + CatalogQuery::marks(ids.size()) +
                                         ") GROUP BY group_id, status ORDER BY group_id, status",
                                     params);
        for (auto& r : rows.rows) out.push_back({{"group", r[0]}, {"status", r[1]}, {"count", r[2]}});
        return Response::json(out);
    });

    // Unit counts per condition, over the units a unit list would select.
    router.add("GET", base + "states/", Access::Tenant, [](Request& req) {
        requirePermission(req, "view_inventory");
        auto& conn = req.conn();
        // Counts cover the tenant's live units, narrowed by the group, rental_point and category
        // lists when given; a blank value or empty list adds nothing.
        std::string where = "tenant_id = ? AND NOT removed AND NOT deleted";
        std::vector<Json> params{req.caller.tenantId};
        for (auto [name, column] : {std::pair{"group", "group_id"}, {"rental_point", "rental_point_id"},
                                    {"category", "category_id"}}) {
            const auto* v = req.queryValue(name);
            if (!v || trim(*v).empty()) continue;
            auto ids = CatalogQuery::idList(Json(*v), name);
            if (ids.empty()) continue;
            where += std::string(" AND ") + column + " IN (" + CatalogQuery::marks(ids.size()) + ")";
            for (long long id : ids) params.push_back(id);
        }
        Json out = Json::array();
        for (auto& r : conn.query("SELECT state_id, COUNT(*) FROM inventories WHERE " + where +
                                      " GROUP BY state_id ORDER BY state_id",
                                  params)
                           .rows)
            out.push_back({{"state", r[0]}, {"count", r[1]}});
        return Response::json(out);
    });
}

}  // namespace tovu::catalog
