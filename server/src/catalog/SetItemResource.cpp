/*
 * Declares the items of a set for the generic resource engine and mounts their routes through
 * SetPart, under the set in the path. Writes go through validate, which pins the set, bounds the
 * count, allows each product once per set and lets an item stand in only for a main item. Each
 * page gets its products' free and total unit counts from one query. Removing an item also removes
 * its replacements and the tariffs of all of them.
 */
#include "catalog/SetItemResource.h"

#include "catalog/CatalogQuery.h"
#include "catalog/ProductUnitCounts.h"
#include "catalog/SetPart.h"
#include "db/Connection.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

std::string productColumn(const std::string& column) {
    // A correlated subquery reads a column of the item's product, so name, article and image come
    // without a join.
    return "(SELECT g." + column + " FROM inventory_groups g WHERE g.id = t.group_id)";
}

void validate(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    const long long setId = req.idParam("set");
    const long long tenantId = req.caller.tenantId;
    auto& conn = req.conn();
    // A new item always joins the set in the path, whatever the body says.
    if (creating) values["set_id"] = setId;
    if (values.contains("count")) {
        long long count = db::asInt(values["count"]);
        // E.g. 0 or kMaxCount + 1 is refused, and the error names both bounds.
        if (count < 1 || count > SetItemResource::kMaxCount)
            errors.add("count", Text{"out_of_range", {"1", std::to_string(SetItemResource::kMaxCount)}});
    }
    // A product may appear once per set; `id <> ?` leaves the item's own row out of the check when
    // it is updated.
    if (values.contains("group_id") && !values["group_id"].is_null() &&
        !conn.query("SELECT 1 FROM inventory_set_items WHERE tenant_id = ? AND set_id = ? AND group_id = ? AND id <> ?",
                    {tenantId, setId, values["group_id"], id})
             .empty())
        errors.add("group_id", Text{"product_in_set", {}});
    if (values.contains("alternative_id") && !values["alternative_id"].is_null()) {
        const Json main = values["alternative_id"];
        // The target must be another item of the same set and a main item itself (no
        // alternative_id), so replacements are only one level deep.
        bool isMain = db::asInt(main) != id &&
                      !conn.query("SELECT 1 FROM inventory_set_items WHERE id = ? AND tenant_id = ? AND set_id = ? "
                                  "AND alternative_id IS NULL",
                                  {main, tenantId, setId})
                           .empty();
        // A main item with replacements of its own cannot become one.
        bool hasReplacements =
            id && !conn.query("SELECT 1 FROM inventory_set_items WHERE alternative_id = ? AND tenant_id = ?", {id, tenantId})
                       .empty();
        // Both cases report the same error on `alternative`.
        if (!isMain || hasReplacements) errors.add("alternative", Text{"not_main_item", {}});
    }
}

void presentAll(const Request& req, Json& records) {
    std::vector<long long> products;
    for (const auto& rec : records) products.push_back(rec["group_id"].get<long long>());
    // ProductUnitCounts reads the request's rental point, period and exclusions, so the free
    // figures follow the list's query; a product without units comes back as zeros.
    auto counts = ProductUnitCounts(req).of(products);
    for (auto& rec : records) {
        const auto& c = counts[rec["group_id"].get<long long>()];
        // The product id is echoed as `group` too.
        rec["group"] = rec["group_id"];
        rec["inventories_free"] = c.free;
        rec["inventories_count"] = c.total;
    }
}

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("inventory_set_items");
    s.fields = {resources::idField(),
                {.name = "set", .type = FieldType::Integer, .column = "t.set_id", .nullable = false},
                {.name = "group_id", .type = FieldType::Integer, .column = "t.group_id", .writeColumn = "group_id",
                 .required = true, .nullable = false, .references = "inventory_groups"},
                {.name = "group_name", .type = FieldType::Text, .column = productColumn("name")},
                {.name = "group_unique_id", .type = FieldType::Text, .column = productColumn("unique_id")},
                {.name = "group_image", .type = FieldType::File, .column = productColumn("image"), .filterable = false,
                 .orderable = false},
                {.name = "count", .type = FieldType::Integer, .writeColumn = "count", .nullable = false, .defaultValue = 1},
                {.name = "required", .type = FieldType::Bool, .writeColumn = "required", .nullable = false,
                 .defaultValue = true},
                {.name = "alternative", .type = FieldType::Integer, .column = "t.alternative_id",
                 .writeColumn = "alternative_id"},
                resources::createdAtField()};
    SetPart::scopeToSet(s);
    s.validate = validate;
    s.presentAll = presentAll;
    return s;
}

}  // namespace

const ResourceDecl& SetItemResource::decl() {
    static const ResourceDecl s = buildDecl();
    return s;
}

std::map<long long, Json> SetItemResource::ofSets(const Request& req, const std::vector<long long>& setIds) {
    // The items of several sets are listed together through SetPart with this declaration.
    return SetPart::listOf(req, decl(), setIds);
}

void SetItemResource::remove(const Request& req, long long itemId) {
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    // The item and every replacement that points at it are deleted together.
    std::vector<long long> ids{itemId};
    for (auto& r : conn.query("SELECT id FROM inventory_set_items WHERE alternative_id = ? AND tenant_id = ?", {itemId, tenantId})
                       .rows)
        ids.push_back(db::asInt(r[0]));
    std::vector<Json> params{tenantId};
    params.insert(params.end(), ids.begin(), ids.end());
    const std::string in = " IN (" + CatalogQuery::marks(ids.size()) + ")";
    // The tariff cells of all these items are deleted before the items themselves.
    conn.query("DELETE FROM tariffs WHERE tenant_id = ? AND inventory_set_id" + in, params);
    // Replacements first: they point at the main item.
    conn.query("DELETE FROM inventory_set_items WHERE tenant_id = ? AND alternative_id IS NOT NULL AND id" + in, params);
    // Now only the main item is left, since its replacements are already gone.
    conn.query("DELETE FROM inventory_set_items WHERE tenant_id = ? AND id" + in, params);
}

void SetItemResource::mount(http::Router& router, const ResourceEngine& engine) {
    SetPart::mount(
        router, engine, "items", decl(), [](Request& req, long long id) { remove(req, id); },
        [](Json& body) {
            // The form writes the product as `group` or `group_id`.
            if (!body.contains("group_id") && body.contains("group")) body["group_id"] = body["group"];
            // `group` is dropped even when group_id was sent, so only group_id reaches the write.
            body.erase("group");
        });
}

}  // namespace tovu::catalog
