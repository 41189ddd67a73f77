/*
 * Declares the tariff resource for the generic engine and adds tariff-specific behaviour around
 * it. This covers list filters by unit or set, write-time validation that fills weekdays, clears
 * or requires a time period and appends a sort order, and batched reads for products and units.
 * buildDecl runs once through decl(), and mount hands that same declaration to the engine's
 * standard routes and to three bulk routes. The bulk routes open a transaction, run engine create
 * or update once per row through eachRow, and commit only after every row returned. ofGroups and
 * ofInventories both go through tariffRows, which shapes each row the way records show it.
 */
#include "catalog/TariffResource.h"

#include <cstdio>
#include <set>

#include "catalog/CatalogQuery.h"
#include "catalog/CatalogSearch.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Router.h"
#include "resources/BulkRows.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

// The seven weekday indexes 0 through 6. Its JSON text is what validate stores in weekdays when
// all_days is true and for new tariffs sent without weekdays.
const Json kAllDays = Json::array({0, 1, 2, 3, 4, 5, 6});

// Formats a stored price with two decimals by parsing its text as a double, so "12.5" becomes
// "12.50". Text that does not parse starts from 0 and gives "0.00".
std::string money(const Json& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::strtod(db::asText(v).c_str(), nullptr));
    return buf;
}

// A column's value once `values` are written over the saved tariff `id` (0: a new one).
Json valueAfterWrite(const Request& req, const Json& values, long long id, const char* col) {
    // A column present in the write wins even when it is null. With no saved row (id 0) an absent
    // column is null; otherwise the stored value is read, scoped to the caller's tenant.
    if (values.contains(col)) return values[col];
    if (!id) return nullptr;
    // col is spliced into the SQL text, and the callers here pass fixed column names; the id and
    // tenant go as bound parameters.
    auto r = req.conn().query(std::string("SELECT ") + col + " FROM tariffs WHERE id = ? AND tenant_id = ?",
                              {id, req.caller.tenantId});
    return r.empty() ? Json(nullptr) : r.scalar();
}

// Whether the tariff's owner is hired out (tariffs then need a period) or sold.
bool ownerIsForSale(const Request& req, const Json& values, long long id) {
    // The group comes from the tariff itself or, failing that, from its unit's group_id. With
    // neither, the owner counts as hired out and the result is false.
    auto value = [&](const char* col) { return valueAfterWrite(req, values, id, col); };
    Json group = value("inventory_group_id");
    if (group.is_null()) {
        Json unit = value("inventory_id");
        if (unit.is_null()) return false;
        auto r = req.conn().query("SELECT group_id FROM inventories WHERE id = ? AND tenant_id = ?",
                                  {unit, req.caller.tenantId});
        group = r.empty() ? Json(nullptr) : r.scalar();
        if (group.is_null()) return false;
    }
    auto r = req.conn().query("SELECT type FROM inventory_groups WHERE id = ? AND tenant_id = ?", {group, req.caller.tenantId});
    // Only group type 1 counts as for sale; a missing group row also gives false.
    return !r.empty() && db::asInt(r.scalar()) == 1;
}

// A set's price cell belongs to one item and one tariff of the same set.
void checkSetCell(const Request& req, const Json& values, long long id, FieldErrors& errors) {
    // Both columns are read as they will stand after the write. Both null means the tariff is not
    // a set cell, and nothing is checked.
    auto value = [&](const char* col) { return valueAfterWrite(req, values, id, col); };
    Json item = value("inventory_set_id"), price = value("inventory_set_price_id");
    if (item.is_null() && price.is_null()) return;
    // When only one of the pair is set, the missing one is reported and the function returns at
    // that first error.
    if (item.is_null()) return errors.add("inventory_set", Text{"required", {}});
    if (price.is_null()) return errors.add("inventory_set_price", Text{"required", {}});
    // The join proves the item and the price row share set_id for the item's tenant. An item of
    // one set paired with another set's price gives invalid_pk on the price.
    if (req.conn()
            .query("SELECT 1 FROM inventory_set_items i JOIN inventory_set_prices p ON p.set_id = i.set_id "
                   "WHERE i.id = ? AND p.id = ? AND i.tenant_id = ?",
                   {item, price, req.caller.tenantId})
            .empty())
        errors.add("inventory_set_price", Text{"invalid_pk", {db::asText(price)}});
}

// The validate hook below works on writeColumn names such as inventory_group_id, time_period_id
// and sort_order, not on the field names clients send.
ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("tariffs");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .nullable = false, .maxLength = 200,
                 .defaultValue = ""},
                {.name = "price", .type = FieldType::Decimal, .writeColumn = "price", .required = true, .nullable = false},
                {.name = "time_period", .type = FieldType::Integer, .column = "t.time_period_id",
                 .writeColumn = "time_period_id", .references = "time_periods"},
                {.name = "inventory_group", .type = FieldType::Integer, .column = "t.inventory_group_id",
                 .writeColumn = "inventory_group_id", .references = "inventory_groups"},
                {.name = "inventory", .type = FieldType::Integer, .column = "t.inventory_id",
                 .writeColumn = "inventory_id", .references = "inventories"},
                {.name = "inventory_set", .type = FieldType::Integer, .column = "t.inventory_set_id",
                 .writeColumn = "inventory_set_id", .references = "inventory_set_items"},
                {.name = "inventory_set_price", .type = FieldType::Integer, .column = "t.inventory_set_price_id",
                 .writeColumn = "inventory_set_price_id", .references = "inventory_set_prices"},
                {.name = "order", .type = FieldType::Integer, .column = "t.sort_order", .writeColumn = "sort_order",
                 .nullable = false},
                // A form helper: true stands for all seven weekdays.
                {.name = "all_days", .type = FieldType::Bool, .writeColumn = "all_days", .writeOnly = true},
                {.name = "weekdays", .type = FieldType::IdList, .writeColumn = "weekdays", .nullable = false},
                resources::createdAtField()};
    s.search = {"name"};
    s.searchIndex = &tariffSearch();
    // The order field reads t.sort_order, the per-owner sequence that validate assigns to new
    // tariffs.
    s.defaultOrdering = "order";
    s.viewPerm = "view_tarif";
    s.writePermissions("tarif");
    // Lists the query parameters the conditions hook reads. Each adds a WHERE clause only when its
    // trimmed value is non-blank.
    s.extraParams = {"for_inventory", "scope", "inventory_set__set"};
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        // for_inventory must parse as an integer after trimming, or the request fails with 400
        // under that parameter's name.
        if (const auto* unit = req.queryValue("for_inventory"); unit && !trim(*unit).empty()) {
            long long id;
            if (!parseInt(trim(*unit), id)) throw ApiError(400, {{"for_inventory", {Text{"invalid_filter_value", {"for_inventory"}}}}});
            const auto* scope = req.queryValue("scope");
            // scope=inventory keeps only the unit's own tariffs. Any other scope, or none, also
            // includes tariffs of the unit's product, looked up through the unit's group_id.
            if (scope && *scope == "inventory") {
                c.where.push_back("t.inventory_id = ?");
                c.params.push_back(id);
            } else {
                c.where.push_back("(t.inventory_id = ? OR t.inventory_group_id = (SELECT u.group_id FROM inventories u "
                                  "WHERE u.id = ? AND u.tenant_id = ?))");
                // Three params match the three placeholders in order: the unit id twice, then the
                // tenant.
                c.params.insert(c.params.end(), {id, id, req.caller.tenantId});
            }
        }
        if (const auto* set = req.queryValue("inventory_set__set"); set && !trim(*set).empty()) {
            long long id;
            if (!parseInt(trim(*set), id))
                throw ApiError(400, {{"inventory_set__set", {Text{"invalid_filter_value", {"inventory_set__set"}}}}});
            // Keeps tariffs whose set item belongs to the given set id within the caller's tenant.
            c.where.push_back("t.inventory_set_id IN (SELECT si.id FROM inventory_set_items si WHERE si.set_id = ? "
                              "AND si.tenant_id = ?)");
            c.params.insert(c.params.end(), {id, req.caller.tenantId});
        }
    };
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        // all_days true replaces weekdays with all seven days, while false leaves weekdays as
        // sent. The key is removed from values either way before the write.
        if (values.contains("all_days")) {
            if (values["all_days"] == true) values["weekdays"] = kAllDays.dump();
            values.erase("all_days");
        }
        // A new tariff without weekdays defaults to every day; an update without weekdays keeps
        // the stored list.
        if (creating && !values.contains("weekdays")) values["weekdays"] = kAllDays.dump();
        // weekdays arrives as JSON text of a list. An empty list counts as missing, and each entry
        // outside 0..6 is reported, so [1, 7] gives invalid_choice for 7.
        if (values.contains("weekdays")) {
            auto days = Json::parse(values["weekdays"].get<std::string>());
            if (days.empty()) errors.add("weekdays", Text{"required", {}});
            for (auto& d : days)
                if (d.get<long long>() < 0 || d.get<long long>() > 6) errors.add("weekdays", Text{"invalid_choice", {d.dump()}});
        }
        // A price whose text starts with '-', such as "-5.00", is reported as invalid_number.
        if (values.contains("price") && values["price"].is_string() && values["price"].get<std::string>()[0] == '-')
            errors.add("price", Text{"invalid_number", {}});
        // A new tariff needs an owner, which can be a product, a unit or a set item. The error is
        // filed under inventory_group.
        if (creating && values.value("inventory_group_id", Json()).is_null() &&
            values.value("inventory_id", Json()).is_null() && values.value("inventory_set_id", Json()).is_null())
            errors.add("inventory_group", Text{"required", {}});
        // The checks below query the database, so they run only when the checks above found
        // nothing.
        if (!errors.empty()) return;
        checkSetCell(req, values, id, errors);
        // Rental tariffs price a period; sale prices have none.
        if (ownerIsForSale(req, values, id)) {
            // For a for-sale owner, any period sent is overwritten with null.
            values["time_period_id"] = nullptr;
        } else {
            // On update, a period counts as missing only if the write sets it to null; on create,
            // only if it is absent. Set-item tariffs never need one.
            bool missing = values.contains("time_period_id") ? values["time_period_id"].is_null() : creating;
            if (missing && values.value("inventory_set_id", Json()).is_null()) errors.add("time_period", Text{"required", {}});
        }
        if (creating && !values.contains("sort_order")) {
            // Appended after the owner's last tariff.
            std::string owner = !values.value("inventory_group_id", Json()).is_null() ? "inventory_group_id"
                                : !values.value("inventory_id", Json()).is_null()    ? "inventory_id"
                                                                                      : "inventory_set_id";
            // The owner column is chosen in the order product, unit, set item. With no earlier
            // tariff COALESCE gives 0, so the first tariff gets sort_order 1, and an owner whose
            // last tariff is 4 gets 5.
            auto r = req.conn().query("SELECT COALESCE(MAX(sort_order), 0) FROM tariffs WHERE tenant_id = ? AND " +
                                          owner + " = ?",
                                      {req.caller.tenantId, values[owner]});
            values["sort_order"] = db::asInt(r.scalar()) + 1;
        }
    };
    // all_days is true exactly when weekdays has seven entries, so [0, 1] gives false.
    s.present = [](const Request&, Json& rec) { rec["all_days"] = rec["weekdays"].size() == 7; };
    return s;
}

// Shared read for ofGroups and ofInventories, whose where and params come from the caller.
// Unit-owned tariffs sort before product-owned ones (inventory_id NULLS LAST), then by sort_order
// and id. weekdays text that fails to parse becomes a discarded JSON value, and all_days is then
// false.
Json tariffRows(const Request& req, const std::string& where, const std::vector<Json>& params) {
    auto rows = req.conn().query(
        "SELECT t.id, t.name, t.price, t.time_period_id, t.sort_order, t.weekdays, t.inventory_group_id, t.inventory_id "
        "FROM tariffs t WHERE " + where + " ORDER BY t.inventory_id NULLS LAST, t.sort_order, t.id",
        params);
    Json out = Json::array();
    for (auto& r : rows.rows) {
        auto days = Json::parse(db::asText(r[5]), nullptr, false);
        out.push_back({{"id", r[0]},
                       {"name", r[1]},
                       {"price", money(r[2])},
                       {"time_period", r[3]},
                       {"order", r[4]},
                       {"weekdays", days},
                       {"all_days", days.is_array() && days.size() == 7},
                       {"inventory_group", r[6]},
                       {"inventory", r[7]}});
    }
    return out;
}

// Runs one engine call per row of a bulk body inside one transaction: all rows or none.
Json eachRow(Request& req, const Json& rows, const std::string& field,
             const std::function<Json(Request&, const Json&)>& apply) {
    // A body that is not a list, or any entry that is not an object, throws a field error named
    // after field. Rows before a bad entry have already run, which is why callers wrap the whole
    // loop in their transaction.
    if (!rows.is_array()) throw ApiError::field(field, Text{"invalid_list", {}});
    Json out = Json::array();
    for (const auto& row : rows) {
        if (!row.is_object()) throw ApiError::field(field, Text{"invalid_object", {}});
        // Each row is passed to apply as the body of a sub-request built from req.
        Request sub = CatalogQuery::withBody(req, row);
        out.push_back(apply(sub, row));
    }
    return out;
}

// Update rows must carry an integer id. A missing id, or one sent as text such as "5", throws
// required under the given field.
long long rowId(const Json& row, const std::string& field) {
    if (!row.contains("id") || !row["id"].is_number_integer()) throw ApiError::field(field, Text{"required", {}});
    return row["id"].get<long long>();
}

}  // namespace

// A function-local static, so the declaration is built once on first use and shared by mount and
// every request.
const ResourceDecl& TariffResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

// Every requested id gets an entry, an empty list when it has no tariffs, so callers can index
// without checking. The tenant is the first param, followed by one placeholder per group id.
std::map<long long, Json> TariffResource::ofGroups(const Request& req, const std::vector<long long>& groupIds) {
    std::map<long long, Json> out;
    for (long long id : groupIds) out[id] = Json::array();
    // Empty input returns before querying, so no empty IN list is built.
    if (groupIds.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    params.insert(params.end(), groupIds.begin(), groupIds.end());
    for (auto& row : tariffRows(req, "t.tenant_id = ? AND t.inventory_group_id IN (" + CatalogQuery::marks(groupIds.size()) + ")",
                                params))
        out[row["inventory_group"].get<long long>()].push_back(row);
    return out;
}

// Unit and product ids go into sets, so duplicates take a single placeholder. Units with groupId 0
// add no product filter.
std::map<long long, Json> TariffResource::ofInventories(const Request& req, const std::vector<Unit>& units) {
    std::map<long long, Json> out;
    std::set<long long> unitIds, groupIds;
    for (const auto& u : units) {
        out[u.id] = Json::array();
        unitIds.insert(u.id);
        if (u.groupId) groupIds.insert(u.groupId);
    }
    // No units means no query.
    if (units.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    params.insert(params.end(), unitIds.begin(), unitIds.end());
    // The tenant comes first, then unit ids, then product ids, matching the placeholders in the
    // order they appear in the WHERE text.
    std::string where = "t.tenant_id = ? AND (t.inventory_id IN (" + CatalogQuery::marks(unitIds.size()) + ")";
    if (!groupIds.empty()) {
        where += " OR t.inventory_group_id IN (" + CatalogQuery::marks(groupIds.size()) + ")";
        params.insert(params.end(), groupIds.begin(), groupIds.end());
    }
    // Maps each product to the listed units that inherit its tariffs.
    std::map<long long, std::vector<long long>> unitsOfGroup;
    for (const auto& u : units)
        if (u.groupId) unitsOfGroup[u.groupId].push_back(u.id);
    // Rows come in the order a unit lists them (its own first), so each unit keeps that order.
    for (auto& row : tariffRows(req, where + ")", params)) {
        // A null owner column gives 0 here.
        const long long own = row["inventory"].is_number_integer() ? row["inventory"].get<long long>() : 0;
        const long long group = row["inventory_group"].is_number_integer() ? row["inventory_group"].get<long long>() : 0;
        // A unit's own row goes to that unit, and a product row goes to every listed unit of that
        // product. The set merges both cases when a row carries both columns.
        std::set<long long> takers;
        if (unitIds.count(own)) takers.insert(own);
        if (auto it = unitsOfGroup.find(group); it != unitsOfGroup.end()) takers.insert(it->second.begin(), it->second.end());
        for (long long id : takers) out[id].push_back(row);
    }
    return out;
}

// The engine serves the standard routes for the declaration. The bulk routes below pass each row
// to the engine's create and update with that same declaration.
void TariffResource::mount(http::Router& router, const resources::ResourceEngine& engine) {
    const auto& s = decl();
    engine.mount(router, "v1/crm/tarifs", s);
    auto create = [&engine, &s](Request& sub, const Json&) { return engine.create(sub, s); };
    auto update = [&engine, &s](Request& sub, const Json& row) { return engine.update(sub, s, rowId(row, "tarifs")); };
    router.add("POST", "/v1/crm/tarifs/bulk_create/", Access::Tenant, [create](Request& req) {
        Json body = req.jsonBody();
        // The row count is checked by checkBulkRows before the transaction opens.
        resources::checkBulkRows(resources::bulkRowsOf(body.value("tarifs", Json())));
        db::Transaction tx(req.conn());
        // A missing tarifs key gives null, which eachRow rejects as invalid_list.
        Json out = eachRow(req, body.value("tarifs", Json()), "tarifs", create);
        // Commit comes only after every row returned; an exception from any row leaves tx
        // uncommitted.
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("POST", "/v1/crm/tarifs/bulk_update/", Access::Tenant, [update](Request& req) {
        Json body = req.jsonBody();
        resources::checkBulkRows(resources::bulkRowsOf(body.value("tarifs", Json())));
        db::Transaction tx(req.conn());
        Json out = eachRow(req, body.value("tarifs", Json()), "tarifs", update);
        tx.commit();
        return Response::json(out);
    });
    router.add("POST", "/v1/crm/tarifs/bulk/", Access::Tenant, [create, update](Request& req) {
        Json body = req.jsonBody();
        // The row counts of add and edit are combined and checked together.
        resources::checkBulkRows(resources::bulkRowsOf(body.value("add", Json())) +
                                 resources::bulkRowsOf(body.value("edit", Json())));
        db::Transaction tx(req.conn());
        // A missing add or edit defaults to an empty list, so either may be left out. Adds run
        // before edits within the one transaction.
        Json out = {{"add", eachRow(req, body.value("add", Json::array()), "add", create)},
                    {"edit", eachRow(req, body.value("edit", Json::array()), "edit", update)}};
        tx.commit();
        return Response::json(out);
    });
}

}  // namespace tovu::catalog
