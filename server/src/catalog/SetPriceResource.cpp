/*
 * Handles the tariffs of a set as a declaration over inventory_set_prices, scoped to the route's
 * set through SetPart. After listing, presentAll loads the price cells of all listed tariffs from
 * `tariffs` in one query and attaches the cells and a total to each record. validate stamps a new
 * tariff with the route's set. addFirst inserts a default tariff for a freshly created set, and
 * deletion removes a tariff's cells before the tariff itself.
 */
#include "catalog/SetPriceResource.h"

#include <map>

#include "catalog/CatalogQuery.h"
#include "catalog/SetPart.h"
#include "db/Connection.h"
#include "http/Router.h"
#include "pricing/Decimal.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

// A correlated subquery reads one column of the tariff's period, so period_name and time come from
// time_periods and are never written.
std::string periodColumn(const std::string& column) {
    return "(SELECT p." + column + " FROM time_periods p WHERE p.id = t.time_period_id)";
}

// Cells and the total: main items only count, each cell times its item's count.
// An item priced twice in one tariff (a repeated save) counts with its latest cell.
void presentAll(const Request& req, Json& records) {
    struct Tariff {
        std::map<long long, Json> cells;
        pricing::Decimal total;
    };
    std::map<long long, Tariff> tariffs;
    // The parameters are the tenant followed by the tariff ids, in the same order and number as
    // the IN placeholders.
    std::vector<Json> params{req.caller.tenantId};
    for (const auto& rec : records) {
        // Each tariff is seeded here, so one without cells still gets an empty cell list and a
        // default total.
        tariffs[rec["id"].get<long long>()];
        params.push_back(rec["id"]);
    }
    // Ordering by cell id makes a later cell for the same item arrive last, so it is the one kept.
    for (auto& r : req.conn()
                       .query("SELECT c.id, c.inventory_set_id, c.price, i.count, i.alternative_id, c.inventory_set_price_id "
                              "FROM tariffs c JOIN inventory_set_items i ON i.id = c.inventory_set_id "
                              "WHERE c.tenant_id = ? AND c.inventory_set_price_id IN (" +
                                  CatalogQuery::marks(records.size()) + ") ORDER BY c.id",
                              params)
                       .rows) {
        auto& [cells, total] = tariffs[db::asInt(r[5])];
        // A price that does not parse counts as the default Decimal.
        auto price = pricing::Decimal::parse(db::asText(r[2])).value_or(pricing::Decimal());
        const long long item = db::asInt(r[1]);
        // Only main items (a null alternative_id) count toward the total. When a main item already
        // has a cell, that cell's share is taken back out before the new one is added. For
        // example, with count 3 and cells 10 then 12, the total becomes 30, then 0, then 36.
        // Replacement items still get a cell but never change the total.
        if (cells.count(item) && r[4].is_null())
            total -= pricing::Decimal::parse(cells[item]["price"].get<std::string>())->times(db::asInt(r[3]));
        // Cells are keyed by item, so each item keeps a single cell and the output lists cells in
        // item-id order.
        cells[item] = {{"id", r[0]}, {"inventory_set", item}, {"price", price.toString()}};
        if (r[4].is_null()) total += price.times(db::asInt(r[3]));
    }
    for (auto& rec : records) {
        const auto& [cells, total] = tariffs[rec["id"].get<long long>()];
        rec["price"] = total.toString();
        rec["cells"] = Json::array();
        for (const auto& [item, cell] : cells) rec["cells"].push_back(cell);
    }
}

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("inventory_set_prices");
    s.fields = {resources::idField(),
                {.name = "set", .type = FieldType::Integer, .column = "t.set_id", .nullable = false},
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 200},
                {.name = "period", .type = FieldType::Integer, .column = "t.time_period_id", .writeColumn = "time_period_id",
                 .required = true, .nullable = false, .references = "time_periods"},
                {.name = "period_id", .type = FieldType::Integer, .column = "t.time_period_id"},
                {.name = "period_name", .type = FieldType::Text, .column = periodColumn("name")},
                {.name = "time", .type = FieldType::Integer, .column = periodColumn("seconds")},
                resources::createdAtField()};
    SetPart::scopeToSet(s);
    s.validate = [](Request& req, Json& values, bool creating, long long, FieldErrors&) {
        // set_id is taken from the route on create only, and the `set` field has no write column,
        // so a tariff cannot be moved to another set.
        if (creating) values["set_id"] = req.idParam("set");
    };
    s.presentAll = presentAll;
    return s;
}

}  // namespace

const ResourceDecl& SetPriceResource::decl() {
    // The declaration is built once and then shared by every caller.
    static const ResourceDecl s = buildDecl();
    return s;
}

std::map<long long, Json> SetPriceResource::ofSets(const Request& req, const std::vector<long long>& setIds) {
    return SetPart::listOf(req, decl(), setIds);
}

void SetPriceResource::addFirst(const Request& req, long long setId) {
    // The period with the lowest id that is not deleted is used. If the tenant has none, no tariff
    // is created and nothing is reported.
    auto period = req.conn().query("SELECT id FROM time_periods WHERE tenant_id = ? AND NOT deleted ORDER BY id LIMIT 1",
                                   {req.caller.tenantId});
    if (period.empty()) return;
    req.conn().query("INSERT INTO inventory_set_prices (tenant_id, set_id, name, time_period_id) VALUES (?, ?, ?, ?)",
                     {req.caller.tenantId, setId, "Тариф 1", period.scalar()});
}

void SetPriceResource::mount(http::Router& router, const ResourceEngine& engine) {
    SetPart::mount(router, engine, "prices", decl(), [](Request& req, long long id) {
        // Cells go before their tariff. Both deletes are tenant-scoped and run inside the
        // transaction that SetPart's delete route opens.
        req.conn().query("DELETE FROM tariffs WHERE tenant_id = ? AND inventory_set_price_id = ?", {req.caller.tenantId, id});
        req.conn().query("DELETE FROM inventory_set_prices WHERE tenant_id = ? AND id = ?", {req.caller.tenantId, id});
    });
}

}  // namespace tovu::catalog
