/*
 * Serves the unit list and its single-unit routes through a declaration that the resource engine
 * drives. buildDecl sets the fields, search, a kept total, extra list filters, validation, and
 * per-record and per-page presentation, and decl builds it once for every route. The list, create,
 * read and update routes hand that declaration to the engine, with create and update run inside a
 * transaction. The statistics, summary and two move routes write their own SQL, scoped by the
 * caller's tenant. Statistics reuses the declaration's filters so its counts match the list.
 */
#include "catalog/InventoryResource.h"

#include <ctime>
#include <map>

#include "catalog/CatalogQuery.h"
#include "catalog/CatalogSearch.h"
#include "catalog/DisableRequests.h"
#include "catalog/PeriodAvailability.h"
#include "catalog/ReferenceResources.h"
#include "catalog/SubleasePeriods.h"
#include "catalog/TariffResource.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Router.h"
#include "pricing/Decimal.h"
#include "resources/BulkRows.h"
#include "resources/ListQuery.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

// Allowed values of a car's `type`; an absent or null type is set to CAR before it is checked
// against this set.
const std::set<std::string> kVehicleTypes = {"CAR", "SCOOTER", "MOTORCYCLE"};

// Seconds since the epoch of a stored moment ("YYYY-MM-DDTHH:MM:SS...").
long long epochOf(const std::string& moment) {
    // Only the first 19 characters are parsed, so fractions and zone suffixes are dropped and
    // timegm reads the moment as UTC. Text shorter than that, or not matching the format, gives 0.
    std::tm tm{};
    if (moment.size() < 19 || !strptime(moment.substr(0, 19).c_str(), "%Y-%m-%dT%H:%M:%S", &tm)) return 0;
    return static_cast<long long>(timegm(&tm));
}

// A partial record changes only the custom fields it carries; null removes one.
void mergeExtra(Request& req, Json& values, long long id) {
    // Runs only on updates: the incoming object is laid over the stored one, so keys it does not
    // name are kept.
    auto incoming = Json::parse(values["extra"].get<std::string>());
    if (!incoming.is_object()) return;
    auto stored = req.conn().query("SELECT extra FROM inventories WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId});
    // A missing row, or stored text that is not a JSON object, starts from an empty object; the
    // parse with exceptions off yields a discarded value instead of throwing.
    Json merged = stored.empty() ? Json::object() : Json::parse(db::asText(stored.scalar()), nullptr, false);
    if (!merged.is_object()) merged = Json::object();
    for (auto& [k, v] : incoming.items()) {
        // For example, stored {"a":1,"b":2} with incoming {"b":null,"c":3} gives {"a":1,"c":3}.
        if (v.is_null()) merged.erase(k);
        else merged[k] = v;
    }
    // Written back as text, the form in which the field travels in `values`.
    values["extra"] = merged.dump();
}

void checkCar(Json& values, FieldErrors& errors) {
    // Clearing the car also clears the stored number used for search.
    if (values["car"].is_null()) {
        values["car_number"] = nullptr;
        return;
    }
    auto car = Json::parse(values["car"].get<std::string>());
    if (!car.is_object()) {
        errors.add("car", Text{"invalid_object", {}});
        return;
    }
    // A missing or null type defaults to CAR; a given type outside kVehicleTypes is an error
    // reported with its JSON text.
    if (!car.contains("type") || car["type"].is_null()) car["type"] = "CAR";
    if (!car["type"].is_string() || !kVehicleTypes.count(car["type"].get<std::string>()))
        errors.add("car", Text{"invalid_choice", {car["type"].dump()}});
    // The id is not stored, because present puts the unit's own id into the car on the way out.
    car.erase("id");
    values["car"] = car.dump();
    // car_number mirrors the car's number only when that is a string; otherwise it is stored as
    // null.
    values["car_number"] = car.contains("number") && car["number"].is_string() ? car["number"] : Json(nullptr);
}

// Who has each unit now: the client of the order it is out with (the latest line), in one query.
// Read from the page's units' lines not yet returned (through the index on tenant and unit), so
// the cost follows the page, not the number of orders out.
std::map<long long, Json> currentClients(const Request& req, const std::vector<long long>& units) {
    std::map<long long, Json> out;
    // No units means no query; an empty IN list would not be valid SQL.
    if (units.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    // Parameters follow the placeholders: the tenant first, then one per unit for the marks of the
    // IN list.
    params.insert(params.end(), units.begin(), units.end());
    // Only lines not yet returned are read, and only from orders in the listed statuses that are
    // not deleted and have a client. Ordering by start, latest first, lets emplace hold the latest
    // order, since it keeps the first row of each key.
    for (auto& r : req.conn().query(
                          "SELECT i.inventory_id, o.client_id, c.name FROM order_items i CROSS JOIN orders o LEFT JOIN clients c "
                          "ON c.id = o.client_id AND c.tenant_id = o.tenant_id WHERE o.id = i.order_id AND i.tenant_id = ? AND "
                          "i.inventory_id IN (" + CatalogQuery::marks(units.size()) +
                              ") AND i.fact_end_at IS NULL AND o.tenant_id = i.tenant_id AND o.status IN (2, 5, 6) "
                              "AND NOT o.deleted AND o.client_id IS NOT NULL ORDER BY i.start_at DESC",
                          params)
                      .rows)
        out.emplace(db::asInt(r[0]), Json{{"id", r[1]}, {"name", r[2]}});  // the first row of a unit is its latest
    return out;
}

ResourceDecl buildDecl() {
    auto s = ResourceDecl::on("inventories");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 255},
                {.name = "group", .type = FieldType::Integer, .column = "t.group_id", .writeColumn = "group_id",
                 .references = "inventory_groups"},
                {.name = "unique_id", .type = FieldType::Text, .writeColumn = "unique_id", .maxLength = 100,
                 .defaultValue = ""},
                {.name = "rental_point", .type = FieldType::Integer, .column = "t.rental_point_id",
                 .writeColumn = "rental_point_id", .references = "rental_points"},
                {.name = "category", .type = FieldType::Integer, .column = "t.category_id", .writeColumn = "category_id",
                 .references = "inventory_categories"},
                {.name = "comment", .type = FieldType::Text, .writeColumn = "comment", .maxLength = 5000,
                 .defaultValue = ""},
                {.name = "status", .type = FieldType::Integer, .nullable = false},
                {.name = "state", .type = FieldType::Integer, .column = "t.state_id", .writeColumn = "state_id",
                 .references = "inventory_states"},
                {.name = "buy_price", .type = FieldType::Decimal, .writeColumn = "buy_price"},
                {.name = "buy_date", .type = FieldType::Date, .writeColumn = "buy_date"},
                {.name = "lifetime", .type = FieldType::Integer, .writeColumn = "lifetime"},
                {.name = "stock_price", .type = FieldType::Decimal, .writeColumn = "stock_price"},
                {.name = "image", .type = FieldType::File, .writeColumn = "image", .filterable = false, .orderable = false},
                {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .nullable = false,
                 .defaultValue = Json::object()},
                {.name = "car", .type = FieldType::Json, .writeColumn = "car"},
                {.name = "car__number", .type = FieldType::Text, .column = "t.car_number"},
                {.name = "deleted", .type = FieldType::Bool, .nullable = false},
                resources::createdAtField()};
    // car__number makes the car's number searchable; present drops it from the output.
    s.search = {"name", "unique_id", "car__number"};
    s.searchIndex = &unitSearch();
    // The total kept in list_counts is used only when the request filters nothing. With any filter
    // this returns nullopt and the count comes from the query. A tenant with no kept row gets 0.
    s.keptCount = [](const Request& req) -> std::optional<long long> {
        if (!resources::filtersNothing(req)) return std::nullopt;
        auto r = req.conn().query("SELECT count FROM list_counts WHERE tenant_id = ? AND list = 'inventories'",
                                  {req.caller.tenantId});
        return r.empty() ? 0 : db::asInt(r.scalar());
    };
    s.defaultOrdering = "-id";
    s.viewPerm = "view_inventory";
    s.writePermissions("inventory");
    s.extraParams = {"disabled", "free", "saleable", "has_sublease", "sublease_user", "fleet_status", "mode", "available"};
    s.extraParams.insert(s.extraParams.end(), PeriodAvailability::params().begin(), PeriodAvailability::params().end());
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        // An equality, so that the tenant's index on (removed, id) gives the page in order.
        c.where.push_back("t.removed = ?");
        c.params.push_back(false);
        // The order editor's pickers: units free in the order's period, without those already on it.
        if (auto ask = PeriodAvailability::fromQuery(req)) c.where.push_back(PeriodAvailability::freeCondition(req, "t", *ask, c.params));
        // disabled=true or disabled=false selects units by their deleted flag; when it is absent,
        // both kinds are listed.
        if (auto disabled = CatalogQuery::flag(req, "disabled")) {
            c.where.push_back("t.deleted = ?");
            c.params.push_back(*disabled);
        }
        // free narrows the list only when true; free=false lists everything.
        if (CatalogQuery::flag(req, "free").value_or(false)) c.where.push_back("t.status = 0");
        // saleable=true keeps units whose product has type 1; saleable=false keeps the rest,
        // including units with no product.
        if (auto saleable = CatalogQuery::flag(req, "saleable")) {
            std::string sale = "t.group_id IN (SELECT g.id FROM inventory_groups g WHERE g.tenant_id = t.tenant_id AND g.type = 1)";
            c.where.push_back(*saleable ? sale : "(t.group_id IS NULL OR NOT " + sale + ")");
        }
        // Subleased units: those with a period in force today (of one partner, with `sublease_user`).
        SubleasePeriods::addListFilters(req, c, "t", [](const std::string& onUnit) { return onUnit; });
    };
    s.validate = [](Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
        // A null comment or unique_id is stored as empty text, the same value both fields default
        // to.
        for (const char* text : {"comment", "unique_id"})
            if (values.contains(text) && values[text].is_null()) values[text] = "";
        // On create there is no stored extra to merge with, so the given object is taken as it is.
        if (values.contains("extra") && !creating) mergeExtra(req, values, id);
        if (values.contains("car")) checkCar(values, errors);
        // Money arrives as text, so a leading minus marks a negative amount: "-5.00" is rejected
        // while "5.00" passes.
        for (const char* money : {"buy_price", "stock_price"})
            if (values.contains(money) && values[money].is_string() && values[money].get<std::string>()[0] == '-')
                errors.add(money, Text{"invalid_number", {}});
        // Only integer lifetimes are checked here; a negative one is rejected.
        if (values.contains("lifetime") && values["lifetime"].is_number_integer() && values["lifetime"].get<long long>() < 0)
            errors.add("lifetime", Text{"invalid_integer", {}});
    };
    // car__number only serves search, so it is dropped; the car object gets the unit's id, which
    // checkCar strips before saving.
    s.present = [](const Request&, Json& rec) {
        rec.erase("car__number");
        if (rec["car"].is_object()) rec["car"]["id"] = rec["id"];
    };
    // Each lookup runs once for the whole page and is keyed by unit id, so a page costs three
    // queries however many units it holds.
    s.presentAll = [](const Request& req, Json& records) {
        std::vector<long long> ids;
        std::vector<TariffResource::Unit> units;
        for (const auto& rec : records) {
            const long long id = rec["id"].get<long long>();
            ids.push_back(id);
            // A unit without a product is passed with group 0.
            units.push_back({id, rec["group"].is_number_integer() ? rec["group"].get<long long>() : 0});
        }
        auto subleases = SubleasePeriods::ofUnits(req, ids);
        auto tariffs = TariffResource::ofInventories(req, units);
        auto holders = currentClients(req, ids);
        for (auto& rec : records) {
            const long long id = rec["id"].get<long long>();
            rec["subleases"] = std::move(subleases[id]);
            rec["tarifs"] = std::move(tariffs[id]);
            auto holder = holders.find(id);
            // Units not out with any client get null.
            rec["current_client"] = holder == holders.end() ? Json(nullptr) : holder->second;
        }
    };
    return s;
}

// The unit summary: income, time rented and the client who hired it most.
Json summary(Request& req, long long id) {
    // Only lines of orders in the listed statuses that are not deleted are counted.
    auto& conn = req.conn();
    auto rows = conn.query(
        "SELECT i.price_discount, COALESCE(i.fact_start_at, i.start_at), COALESCE(i.fact_end_at, i.end_at), o.client_id, "
        "c.name FROM order_items i JOIN orders o ON o.id = i.order_id "
        "LEFT JOIN clients c ON c.id = o.client_id AND c.tenant_id = o.tenant_id WHERE i.tenant_id = ? "
        "AND i.inventory_id = ? AND o.status IN (2, 4, 5, 6) AND NOT o.deleted",
        {req.caller.tenantId, id});
    pricing::Decimal amount;
    long long seconds = 0;
    std::map<long long, std::pair<int, Json>> byClient;  // rentals and name of each client
    for (auto& r : rows.rows) {
        // A price that does not parse adds nothing to the income.
        amount += pricing::Decimal::parse(db::asText(r[0])).value_or(pricing::Decimal());
        // Actual times take precedence over planned ones, and a line never adds negative time. For
        // example, a line from 10:00 to 12:30 adds 9000 seconds.
        if (!r[1].is_null() && !r[2].is_null())
            seconds += std::max(0LL, epochOf(db::asText(r[2])) - epochOf(db::asText(r[1])));
        if (!r[3].is_null()) {
            // For each client the map keeps the rental count and the last name seen.
            auto& [count, name] = byClient[db::asInt(r[3])];
            ++count;
            name = r[4];
        }
    }
    Json client = nullptr;
    int most = 0;
    // byClient iterates by ascending client id, and only a strictly higher count replaces the
    // leader, so a tie goes to the lowest id. With no client rows the client stays null.
    for (auto& [c, rented] : byClient)
        if (rented.first > most) {
            most = rented.first;
            client = {{"id", c}, {"name", rented.second}};
        }
    // The income is rendered with two decimals.
    return {{"rents_amount", amount.toString(2)}, {"rents_duration", seconds}, {"most_rents", {{"client", client}}}};
}

// Sets `column` of the listed units to the record named by `targetKey` of the
// body, which must be a row of `targetTable` in the caller's tenant.
Json moveUnits(Request& req, const std::string& targetKey, const std::string& targetTable, const std::string& targetScope,
               const std::string& column) {
    // Permission is checked first; then every error in the body is gathered and thrown together
    // before anything is written.
    requirePermission(req, "change_inventory");
    Json body = req.jsonBody();
    resources::checkBulkRows(resources::bulkRowsOf(body.value("inventories", Json())));
    auto units = CatalogQuery::idList(body.value("inventories", Json::array()), "inventories");
    Json target = body.value(targetKey, Json());
    FieldErrors errors;
    if (units.empty()) errors.add("inventories", Text{"required", {}});
    // The integer check runs first, so get<long long> is never reached for other JSON. A null
    // target is reported as required; any other bad value is reported as invalid_pk with its JSON
    // text.
    if (!target.is_number_integer() ||
        CatalogQuery::ownIds(req, targetTable, {target.get<long long>()}, targetScope).empty())
        errors.add(targetKey, Text{target.is_null() ? "required" : "invalid_pk", {target.dump()}});
    // Units must belong to the tenant and not be removed; the binary_search below needs `own`
    // sorted in ascending order.
    auto own = CatalogQuery::ownIds(req, "inventories", units, "NOT removed");
    for (long long id : units)
        if (!std::binary_search(own.begin(), own.end(), id)) errors.add("inventories", Text{"invalid_pk", {std::to_string(id)}});
    errors.throwIfAny();
    db::Transaction tx(req.conn());
    std::vector<Json> params{target, req.caller.tenantId};
    // Only the verified ids are bound, after the target and tenant that fill the first two
    // placeholders.
    for (long long id : own) params.push_back(id);
    // The column name is joined into the SQL text; both routes that call this pass a fixed name.
    req.conn().query("UPDATE inventories SET " + column + " = ? WHERE tenant_id = ? AND id IN (" +
                         CatalogQuery::marks(own.size()) + ")",
                     params);
    tx.commit();
    // The reply echoes the target and the ids that were updated.
    return {{targetKey, target}, {"inventories", own}};
}

}  // namespace

const ResourceDecl& InventoryResource::decl() {
    // Built on the first call; a function-local static is initialised once even with concurrent
    // callers, and the routes keep references to it.
    static const ResourceDecl s = buildDecl();
    return s;
}

Json InventoryResource::statistics(Request& req) {
    requirePermission(req, "view_inventory");
    auto& conn = req.conn();
    // Uses the same scoped declaration as the list route, so the counts cover the units that list
    // would show.
    ResourceDecl s = CatalogQuery::forList(req, decl());
    std::string groupFilter;
    // The group value is read up front because the rent count below needs it as an id.
    if (const auto* g = req.queryValue("group")) groupFilter = trim(*g);
    // Paging and ordering mean nothing here.
    std::erase_if(req.query, [](const auto& p) { return p.first == "ordering"; });
    auto q = resources::ListQuery::build(req, s, conn.dialect());
    // The WHERE clause is assembled in the same order as its parameters: the tenant, then the
    // declaration's extra conditions, then the list filters.
    std::string where = " WHERE t.tenant_id = ?";
    std::vector<Json> params{req.caller.tenantId};
    resources::ExtraConditions extra;
    s.conditions(req, extra);
    for (auto& w : extra.where) where += " AND " + w;
    params.insert(params.end(), extra.params.begin(), extra.params.end());
    for (auto& w : q.where) where += " AND " + w;
    params.insert(params.end(), q.params.begin(), q.params.end());
    Json company = {{"count", 0},         {"count_free", 0},   {"count_reserved", 0}, {"count_inrent", 0},
                    {"count_broken", 0},  {"count_repair", 0}, {"count_warehouse", 0}};
    Json sublease = company;
    // Statuses missing from this map still add to `count` but get no count of their own.
    const std::map<int, const char*> keys = {{0, "count_free"},   {1, "count_reserved"}, {2, "count_inrent"},
                                             {3, "count_broken"}, {7, "count_repair"},   {9, "count_warehouse"}};
    // Units subleased today count in the sublease block, the others in the company's: the
    // two blocks add up to the filtered units.
    std::vector<Json> all{SubleasePeriods::today(), SubleasePeriods::today()};
    all.insert(all.end(), params.begin(), params.end());
    for (auto& r : conn.query("SELECT t.status, CASE WHEN " + SubleasePeriods::currentCondition("t") +
                                  " THEN 1 ELSE 0 END, COUNT(*) FROM inventories t" + where + " GROUP BY 1, 2",
                              all).rows) {
        // Each row is one status within one block; a status can appear in both blocks, each with
        // its own count.
        Json& block = db::asInt(r[1]) ? sublease : company;
        long long n = db::asInt(r[2]);
        block["count"] = block["count"].get<long long>() + n;
        if (auto it = keys.find(static_cast<int>(db::asInt(r[0]))); it != keys.end()) block[it->second] = n;
    }
    Json out = {{"company", company}, {"sublease", sublease}};
    long long groupId;
    // rent_amount is added only when `group` parses as an integer. It counts distinct orders, not
    // lines, holding that product's units in the listed statuses.
    if (!groupFilter.empty() && parseInt(groupFilter, groupId)) {
        auto rents = conn.query(
            "SELECT COUNT(DISTINCT i.order_id) FROM order_items i JOIN orders o ON o.id = i.order_id "
            "JOIN inventories u ON u.id = i.inventory_id WHERE i.tenant_id = ? AND u.group_id = ? "
            "AND o.status IN (1, 2, 4, 5, 6) AND NOT o.deleted",
            {req.caller.tenantId, groupId});
        out["rent_amount"] = db::asInt(rents.scalar());
    }
    return out;
}

void InventoryResource::mount(http::Router& router, const resources::ResourceEngine& engine) {
    const auto& s = decl();
    // The unit states get their own engine resource, mounted under the inventories path.
    static const ResourceDecl states = inventoryStateDecl();
    engine.mount(router, "v1/crm/inventories/states", states);
    const std::string base = "/v1/crm/inventories/";
    // s refers to the static declaration, so capturing it by reference stays valid for the
    // router's handlers.
    router.add("GET", base, Access::Tenant, [&engine, &s](Request& req) {
        auto scoped = CatalogQuery::forList(req, s);
        return Response::json(engine.list(req, scoped));
    });
    router.add("POST", base, Access::Tenant, [&engine, &s](Request& req) {
        // The commit runs only after the engine returns; if the engine throws, commit is never
        // reached.
        db::Transaction tx(req.conn());
        Json out = engine.create(req, s);
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.viewPerm);
        return Response::json(engine.read(req, s, req.idParam()));
    });
    // PATCH and PUT share this one handler.
    auto patch = [&engine, &s](Request& req) {
        db::Transaction tx(req.conn());
        Json out = engine.update(req, s, req.idParam());
        tx.commit();
        return Response::json(out);
    };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    DisableRequests::mountDelete(router, base + "{id}/", engine, s, false);
    router.add("GET", base + "general/", Access::Tenant, [](Request& req) { return Response::json(statistics(req)); });
    router.add("GET", base + "{id}/general/", Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, s.viewPerm);
        // The unit is read first through the same path as GET {id}/ and the result is discarded;
        // the summary then runs its own query.
        engine.read(req, s, req.idParam());
        return Response::json(summary(req, req.idParam()));
    });

    // Moves units to another rental point or product.
    router.add("POST", base + "transfer/", Access::Tenant, [](Request& req) {
        // transfer accepts only a rental point that is not deleted, and sets rental_point_id.
        return Response::json(moveUnits(req, "rental_point", "rental_points", "NOT deleted", "rental_point_id"));
    });
    router.add("POST", base + "bulk_update/", Access::Tenant, [](Request& req) {
        // bulk_update takes the product from the body's `id` key, accepts only products not
        // removed, and sets group_id.
        return Response::json(moveUnits(req, "id", "inventory_groups", "NOT removed", "group_id"));
    });
}

}  // namespace tovu::catalog
