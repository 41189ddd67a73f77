/*
 * Disables products, units, sets and services by deleting, archiving, writing off or selling them,
 * stores each request with a snapshot of its units' earlier status and deleted flag, and undoes
 * those requests. disable checks permissions and ownership, widens the products to their live
 * units, locks them and refuses busy ones, then snapshots, writes the flags, handles sets and
 * services and inserts the record. sell checks the price and open orders before calling disable
 * with Sold. restore finds unrestored records and writes their snapshot values back. The public
 * calls run inside the caller's transaction, which the mounted routes open and commit.
 */
#include "catalog/DisableRequests.h"

#include <map>

#include "catalog/Bookings.h"
#include "catalog/CatalogQuery.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::catalog {

using namespace routing;

namespace {

// Unit statuses in which a unit is with a client or on its way.
constexpr const char* kActiveStatuses = "(1, 2, 4, 10, 11)";
// Status written on every unit by a write-off; restore puts back the snapshot status rather than
// reversing this value.
constexpr int kWrittenOffStatus = 8;
// Status written together with deleted = true on sold units.
constexpr int kSoldStatus = 6;

// Read-only listing declaration for the stored records; the JSON id lists cannot be filtered or
// ordered, and the newest record comes first by default.
ResourceDecl recordDecl() {
    auto s = ResourceDecl::on("disable_requests");
    s.fields = {resources::idField(),
                {.name = "method", .type = FieldType::Integer, .nullable = false},
                {.name = "group_ids", .type = FieldType::IdList, .filterable = false, .orderable = false},
                {.name = "inventory_ids", .type = FieldType::IdList, .filterable = false, .orderable = false},
                {.name = "set_ids", .type = FieldType::IdList, .filterable = false, .orderable = false},
                {.name = "service_ids", .type = FieldType::IdList, .filterable = false, .orderable = false},
                {.name = "comment", .type = FieldType::Text},
                {.name = "extra", .type = FieldType::Json},
                {.name = "user", .type = FieldType::Integer, .column = "t.user_id"},
                {.name = "restored", .type = FieldType::Bool, .nullable = false},
                {.name = "restored_at", .type = FieldType::DateTime},
                resources::createdAtField()};
    s.search = {"comment"};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_inventory";
    return s;
}

// Builds a JSON array of the ids in their given order, e.g. {4, 6} gives [4,6]; its dump is the
// text stored in the record's list columns.
Json idsJson(const std::vector<long long>& ids) {
    Json out = Json::array();
    for (long long id : ids) out.push_back(id);
    return out;
}

// Returns the tenant's units that are not removed and belong to any of the given products, in id
// order; an empty product list skips the query.
std::vector<long long> unitsOfGroups(Request& req, const std::vector<long long>& groups) {
    std::vector<long long> out;
    if (groups.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : groups) params.push_back(id);
    for (auto& r : req.conn()
                       .query("SELECT id FROM inventories WHERE tenant_id = ? AND NOT removed AND group_id IN (" +
                                  CatalogQuery::marks(groups.size()) + ") ORDER BY id",
                              params)
                       .rows)
        out.push_back(db::asInt(r[0]));
    return out;
}

// The tenant's own ids among those asked for; 400 naming the first stranger.
std::vector<long long> requireOwn(Request& req, const std::string& table, const std::vector<long long>& ids,
                                  const std::string& field) {
    // The loop searches own with binary_search, so own must come back sorted. Example: asking for
    // {3, 7} when only 3 is the tenant's and not removed throws invalid_pk on field with "7".
    auto own = CatalogQuery::ownIds(req, table, ids, "NOT removed");
    for (long long id : ids)
        if (!std::binary_search(own.begin(), own.end(), id))
            throw ApiError::field(field, Text{"invalid_pk", {std::to_string(id)}});
    return own;
}

// Locks the units until the caller commits (PostgreSQL; SQLite's write lock
// already serialises writers). A line that books one of them holds a
// key-share lock on it from its insert to its commit, so this waits for a
// booking under way and then sees it; a booking that starts later waits for
// the disabling to finish.
void lockUnits(Request& req, const std::vector<long long>& units) {
    auto& conn = req.conn();
    // Only PostgreSQL takes row locks here; with no units or on another dialect this returns
    // without a query.
    if (units.empty() || conn.dialect() != db::Dialect::Postgres) return;
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : units) params.push_back(id);
    // ORDER BY id takes the locks in ascending id order, so two requests over overlapping units
    // queue one behind the other instead of each holding part of the set.
    conn.query("SELECT id FROM inventories WHERE tenant_id = ? AND id IN (" + CatalogQuery::marks(units.size()) +
                   ") ORDER BY id FOR UPDATE",
               params);
}

// Throws 409 inventory_busy listing every unit that a booking holds (per Bookings::held) or whose
// status is in kActiveStatuses. The lock comes first, so both checks see bookings that committed
// while this waited.
void refuseBusy(Request& req, const std::vector<long long>& units) {
    if (units.empty()) return;
    lockUnits(req, units);
    std::set<long long> busy = Bookings::held(req.conn(), req.caller.tenantId, units);
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : units) params.push_back(id);
    for (auto& r : req.conn()
                       .query("SELECT id FROM inventories WHERE tenant_id = ? AND status IN " +
                                  std::string(kActiveStatuses) + " AND id IN (" + CatalogQuery::marks(units.size()) + ")",
                              params)
                       .rows)
        busy.insert(db::asInt(r[0]));
    // busy is a std::set, so the list in the error is sorted and a unit that is both held and
    // active appears once.
    if (!busy.empty())
        throw ApiError(409, Text{"inventory_busy", {}}, "inventory_busy").with("inventories", Json(busy));
}

// Runs one UPDATE over the tenant's rows with the given ids. values bind the placeholders in sets,
// so they come first and in the same order. Example: sets "status = ?, deleted = ?" with {6, true}
// and ids {5, 9} binds 6, true, tenant, 5, 9. No ids means no statement.
void setOnIds(Request& req, const std::string& table, const std::string& sets, const std::vector<Json>& values,
              const std::vector<long long>& ids) {
    if (ids.empty()) return;
    std::vector<Json> params = values;
    params.push_back(req.caller.tenantId);
    for (long long id : ids) params.push_back(id);
    req.conn().query("UPDATE " + table + " SET " + sets + " WHERE tenant_id = ? AND id IN (" +
                         CatalogQuery::marks(ids.size()) + ")",
                     params);
}

// SQL condition: the JSON id list in `column` holds one of `ids` (one parameter however many).
std::string listsAnyOf(const Request& req, const std::string& column, const std::vector<long long>& ids,
                       std::vector<Json>& params) {
    // The whole list goes in as one JSON text parameter, so the placeholder count does not grow
    // with the number of ids.
    params.push_back(idsJson(ids).dump());
    // PostgreSQL expands both arrays with jsonb_array_elements_text and compares them as BIGINT;
    // SQLite uses json_each and compares the values directly.
    if (req.conn().dialect() == db::Dialect::Postgres)
        return "EXISTS (SELECT 1 FROM jsonb_array_elements_text(CAST(" + column + " AS JSONB)) AS l(x) "
               "JOIN jsonb_array_elements_text(CAST(? AS JSONB)) AS a(y) ON CAST(l.x AS BIGINT) = CAST(a.y AS BIGINT))";
    return "EXISTS (SELECT 1 FROM json_each(" + column + ") AS l JOIN json_each(?) AS a ON l.value = a.value)";
}

// A missing or null key gives an empty list; any other value is parsed by CatalogQuery::idList
// under that key's name.
std::vector<long long> idsOf(const Json& body, const char* key) {
    return body.contains(key) && !body[key].is_null() ? CatalogQuery::idList(body[key], key) : std::vector<long long>{};
}

// Sets are archived or deleted; services have no archive, only deletion.
void disableSetsAndServices(Request& req, int method, const std::vector<long long>& setIds,
                            const std::vector<long long>& serviceIds) {
    // Permission names take delete_ for Deleted and change_ for every other method.
    const std::string action = method == DisableRequests::Deleted ? "delete_" : "change_";
    if (!setIds.empty()) {
        requirePermission(req, action + "inventoryset");
        // The permission is checked before the method, so a caller without it gets that error
        // first; WrittenOff or Sold with set ids is refused here.
        if (method != DisableRequests::Deleted && method != DisableRequests::Archived)
            throw ApiError::field("method", Text{"invalid_choice", {std::to_string(method)}});
        auto sets = requireOwn(req, "inventory_sets", setIds, "set_ids");
        // Deletion sets removed on sets and archiving sets deleted. restore clears only deleted,
        // so an archived set can come back.
        if (method == DisableRequests::Deleted) setOnIds(req, "inventory_sets", "removed = ?", {true}, sets);
        else setOnIds(req, "inventory_sets", "deleted = ?", {true}, sets);
    }
    if (!serviceIds.empty()) {
        requirePermission(req, "delete_service");
        if (method != DisableRequests::Deleted)
            throw ApiError::field("method", Text{"invalid_choice", {std::to_string(method)}});
        // Services accept only Deleted; any other method with service ids is a 400 on method.
        setOnIds(req, "services", "removed = ?", {true}, requireOwn(req, "services", serviceIds, "service_ids"));
    }
}

}  // namespace

Json DisableRequests::disable(Request& req, int method, const std::vector<long long>& groupIds,
                              const std::vector<long long>& inventoryIds, const Json& body) {
    // Methods outside Deleted..Sold are refused before any permission check or query.
    if (method < Deleted || method > Sold) throw ApiError::field("method", Text{"invalid_choice", {std::to_string(method)}});
    const std::string action = method == Deleted ? "delete_" : "change_";
    if (!groupIds.empty()) requirePermission(req, action + "inventorygroup");
    // Write-off and sale always need the unit permission, because they change unit status even
    // when only products are named.
    if (!inventoryIds.empty() || method == WrittenOff || method == Sold) requirePermission(req, action + "inventory");
    // Both lists must belong to the tenant and not be removed before anything is locked or
    // written.
    auto groups = requireOwn(req, "inventory_groups", groupIds, "group_ids");
    auto units = requireOwn(req, "inventories", inventoryIds, "inventory_ids");
    // Units named directly and units of the named products are merged, sorted and deduplicated,
    // e.g. units {5, 9} plus product units {9, 12} become {5, 9, 12}.
    for (long long id : unitsOfGroups(req, groups)) units.push_back(id);
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    // Runs before the snapshot and the updates, so a busy unit aborts the request before anything
    // is written, and the lock stays held for the rest of the transaction.
    refuseBusy(req, units);

    auto& conn = req.conn();
    // What each unit was, so that a restore undoes only this request.
    Json affected = Json::array();
    if (!units.empty()) {
        std::vector<Json> params{req.caller.tenantId};
        for (long long id : units) params.push_back(id);
        // The snapshot is read after the lock, so it holds each unit's status and deleted flag as
        // they are just before this request overwrites them.
        for (auto& r : conn.query("SELECT id, status, deleted FROM inventories WHERE tenant_id = ? AND id IN (" +
                                      CatalogQuery::marks(units.size()) + ")",
                                  params)
                           .rows)
            affected.push_back({{"id", r[0]}, {"status", r[1]}, {"deleted", db::asBool(r[2])}});
    }
    // Deleted and Archived change products and units; Sold and WrittenOff change only units, and
    // the products keep their flags.
    if (method == Deleted) {
        setOnIds(req, "inventory_groups", "removed = ?, disabled = ?", {true, true}, groups);
        setOnIds(req, "inventories", "removed = ?, deleted = ?", {true, true}, units);
    } else if (method == Archived) {
        setOnIds(req, "inventory_groups", "disabled = ?", {true}, groups);
        setOnIds(req, "inventories", "deleted = ?", {true}, units);
    } else if (method == Sold) {
        setOnIds(req, "inventories", "status = ?, deleted = ?", {kSoldStatus, true}, units);
    } else {
        // Write-off changes status alone and leaves the unit's deleted flag as it was.
        setOnIds(req, "inventories", "status = ?", {kWrittenOffStatus}, units);
    }
    // extra must be an object and comment a string; anything else is stored as {} and null.
    Json extra = body.contains("extra") && body["extra"].is_object() ? body["extra"] : Json::object();
    Json comment = body.contains("comment") && body["comment"].is_string() ? body["comment"] : Json(nullptr);
    auto setIds = idsOf(body, "set_ids"), serviceIds = idsOf(body, "service_ids");
    // Sets and services are handled after the units in the same transaction and are not part of
    // the snapshot; restore brings sets back by their ids.
    disableSetsAndServices(req, method, setIds, serviceIds);
    auto sets = idsJson(setIds), services = idsJson(serviceIds);
    // The record stores the lists as the caller gave them, not the widened unit list; restore
    // reaches the units through affected.
    auto id = conn.query("INSERT INTO disable_requests (tenant_id, method, group_ids, inventory_ids, set_ids, service_ids, "
                         "affected, comment, extra, user_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                         {req.caller.tenantId, method, idsJson(groupIds).dump(), idsJson(inventoryIds).dump(),
                          sets.dump(), services.dump(), affected.dump(), comment, extra.dump(), req.caller.userId})
                  .scalar();
    // The response echoes the stored values, with restored false for a fresh record.
    return {{"id", id},
            {"method", method},
            {"group_ids", idsJson(groupIds)},
            {"inventory_ids", idsJson(inventoryIds)},
            {"set_ids", sets},
            {"service_ids", services},
            {"comment", comment},
            {"extra", extra},
            {"restored", false}};
}

Json DisableRequests::sell(Request& req, const Json& body) {
    requirePermission(req, "change_inventory");
    // A missing inventories key counts as an empty array and is refused as required.
    auto units = CatalogQuery::idList(body.value("inventories", Json::array()), "inventories");
    if (units.empty()) throw ApiError::field("inventories", Text{"required", {}});
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    // Deduplicating before the ownership check means a repeated id neither fails nor widens the
    // statements.
    units = requireOwn(req, "inventories", units, "inventories");
    Json price = body.value("price", Json(nullptr));
    if (!price.is_null()) {
        // A number is read from its JSON text and a string as it is; any other type becomes empty
        // text and fails. Example: 12.5 gives "12.50" and "7" gives "7.00"; "12abc" leaves end on
        // 'a' and "-1" is negative, so both are refused.
        const std::string text = price.is_number() ? price.dump() : price.is_string() ? price.get<std::string>() : "";
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || value < 0) throw ApiError::field("price", Text{"invalid_number", {}});
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", value);
        price = buf;
    }
    // A unit still on an order that is not closed cannot be sold from under it.
    lockUnits(req, units);
    std::vector<Json> params{req.caller.tenantId};
    for (long long id : units) params.push_back(id);
    std::string names;
    // A unit counts as on an open order when one of its items, in a non-deleted order whose status
    // is listed here, has no fact_end_at and no exchange_id.
    for (auto& r : req.conn()
                       .query("SELECT DISTINCT u.id, u.name, u.unique_id FROM order_items i JOIN orders o ON o.id = i.order_id "
                              "JOIN inventories u ON u.id = i.inventory_id WHERE i.tenant_id = ? AND o.status IN (0, 1, 2, 5, 6) "
                              "AND NOT o.deleted AND i.fact_end_at IS NULL AND i.exchange_id IS NULL AND i.inventory_id IN (" +
                                  CatalogQuery::marks(units.size()) + ") ORDER BY u.id",
                              params)
                       .rows)
        names += (names.empty() ? "" : ", ") + db::asText(r[1]) + (db::asText(r[2]).empty() ? "" : " (" + db::asText(r[2]) + ")");
    if (!names.empty()) throw ApiError::field("inventories", Text{"units_on_order", {names}});
    // The sale is stored as a Sold record whose extra holds the normalised price, null when none
    // was given; disable then checks ownership and busy units again.
    return disable(req, Sold, {}, units, {{"extra", {{"price", price}}}});
}

Json DisableRequests::restore(Request& req, const std::vector<long long>& recordIds,
                              const std::vector<long long>& groupIds, const std::vector<long long>& inventoryIds,
                              const std::vector<long long>& setIds) {
    // Record ids need both the product and the unit permission, since one record may touch either.
    if (!groupIds.empty() || !recordIds.empty()) requirePermission(req, "change_inventorygroup");
    if (!inventoryIds.empty() || !recordIds.empty()) requirePermission(req, "change_inventory");
    auto& conn = req.conn();
    auto groups = requireOwn(req, "inventory_groups", groupIds, "group_ids");
    auto units = requireOwn(req, "inventories", inventoryIds, "inventory_ids");
    auto sets = requireOwn(req, "inventory_sets", setIds, "set_ids");
    // The set permission is asked only when a requested set belongs to the tenant; other ids have
    // already failed in requireOwn.
    if (!sets.empty()) requirePermission(req, "change_inventoryset");
    // Only the records asked for by id or naming one of the asked products, units or sets are read.
    std::vector<Json> params{req.caller.tenantId, Deleted};
    // which collects conditions joined by OR; params already holds the tenant and Deleted for the
    // fixed part, and each condition appends its own parameters in the order the conditions
    // appear.
    std::vector<std::string> which;
    if (!recordIds.empty()) {
        which.push_back("id IN (" + CatalogQuery::marks(recordIds.size()) + ")");
        params.insert(params.end(), recordIds.begin(), recordIds.end());
    }
    // The pairs point at the checked lists, so records are matched against owned ids only.
    for (auto [column, ids] : {std::pair{"group_ids", &groups}, {"inventory_ids", &units}, {"set_ids", &sets}})
        if (!ids->empty()) which.push_back(listsAnyOf(req, column, *ids, params));
    db::DbResult records;
    // With nothing to match, no records are read and only the direct flag resets below run.
    if (!which.empty()) {
        std::string any;
        for (const auto& w : which) any += (any.empty() ? "" : " OR ") + w;
        // Deleted records are never read, so deletions cannot be restored. Records come newest
        // first, so when several touched one unit, the oldest snapshot is written last and the
        // unit ends as it was before the earliest of them.
        records = conn.query("SELECT id, method, group_ids, inventory_ids, affected, set_ids FROM disable_requests "
                             "WHERE tenant_id = ? AND NOT restored AND method <> ? AND (" + any + ") ORDER BY id DESC",
                             params);
    }
    std::set<long long> known;
    Json restored = Json::array();
    for (auto& r : records.rows) {
        long long id = db::asInt(r[0]);
        known.insert(id);
        auto recordGroups = Json::parse(db::asText(r[2]));
        auto recordSets = Json::parse(db::asText(r[5]));
        std::vector<long long> ids;
        // The record's products and sets are re-enabled as a whole, since no earlier values are
        // kept for them.
        for (auto& g : recordGroups) ids.push_back(g.get<long long>());
        setOnIds(req, "inventory_groups", "disabled = ?", {false}, ids);
        ids.clear();
        for (auto& g : recordSets) ids.push_back(g.get<long long>());
        setOnIds(req, "inventory_sets", "deleted = ?", {false}, ids);
        // Units that were alike get their earlier values back in one statement.
        const long long method = db::asInt(r[1]);
        // Units are grouped by the exact values to write back. Example: Sold snapshots {1: status
        // 0, false}, {2: status 0, false}, {3: status 4, false} give two UPDATEs, one for 1 and 2
        // and one for 3.
        std::map<std::vector<Json>, std::vector<long long>> alike;
        for (auto& unit : Json::parse(db::asText(r[4]))) {
            // Archived snapshots restore deleted only, Sold both status and deleted, and
            // WrittenOff status only, the same fields disable wrote for each method.
            std::vector<Json> values = method == Archived ? std::vector<Json>{unit["deleted"]}
                                       : method == Sold   ? std::vector<Json>{unit["status"], unit["deleted"]}
                                                          : std::vector<Json>{unit["status"]};
            alike[values].push_back(unit["id"].get<long long>());
        }
        const char* assignment = method == Archived ? "deleted = ?" : method == Sold ? "status = ?, deleted = ?" : "status = ?";
        for (const auto& [values, ids] : alike) setOnIds(req, "inventories", assignment, values, ids);
        // Marking the record restored keeps it out of every later restore, since the query skips
        // restored records.
        conn.query("UPDATE disable_requests SET restored = ?, restored_at = ? WHERE id = ?", {true, nowIso(), id});
        restored.push_back(id);
    }
    // This runs after the loop: any requested record id that was not read, because it is another
    // tenant's, already restored, a deletion or absent, fails as invalid_pk under ids.
    for (long long id : recordIds)
        if (!known.count(id)) throw ApiError::field("ids", Text{"invalid_pk", {std::to_string(id)}});
    // Records kept before this bookkeeping existed, or changed by hand: the flags themselves.
    setOnIds(req, "inventory_groups", "disabled = ?", {false}, groups);
    // Units get deleted cleared but keep removed and their current status.
    setOnIds(req, "inventories", "deleted = ?", {false}, units);
    setOnIds(req, "inventory_sets", "deleted = ?", {false}, sets);
    return {{"restored", restored}};
}

// Adds a DELETE route that deletes one product (products true) or one unit by the path id in its
// own transaction, answering 204 with no body.
void DisableRequests::mountDelete(http::Router& router, const std::string& itemRoute,
                                  const resources::ResourceEngine& engine, const ResourceDecl& decl, bool products) {
    router.add("DELETE", itemRoute, Access::Tenant, [&engine, &decl, products](Request& req) {
        const long long id = req.idParam();
        db::Transaction tx(req.conn());
        engine.read(req, decl, id);
        // The id goes to the product list or the unit list; the empty body means no comment,
        // extra, sets or services.
        disable(req, Deleted, products ? std::vector<long long>{id} : std::vector<long long>{},
                products ? std::vector<long long>{} : std::vector<long long>{id}, Json::object());
        tx.commit();
        return Response::empty(204);
    });
}

void DisableRequests::mount(http::Router& router, const resources::ResourceEngine& engine) {
    // Built once as a function-local static, so the lambdas can capture it by reference.
    static const ResourceDecl records = recordDecl();
    router.add("GET", "/v1/crm/disable/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.list(req, records)); });
    // Sales have their own route and transaction and answer 201 with the stored record.
    router.add("POST", "/v1/crm/inventories/sell/", Access::Tenant, [](Request& req) {
        db::Transaction tx(req.conn());
        Json out = sell(req, req.jsonBody());
        tx.commit();
        return Response::json(out, 201);
    });
    router.add("GET", "/v1/crm/disable/{id}/", Access::Tenant, [&engine](Request& req) {
        // view_inventory is checked here before the engine read.
        requirePermission(req, records.viewPerm);
        return Response::json(engine.read(req, records, req.idParam()));
    });
    router.add("POST", "/v1/crm/disable/", Access::Tenant, [](Request& req) {
        Json body = req.jsonBody();
        // Only an explicit false under disable restores; a missing key or any other value
        // disables.
        bool disabling = !body.contains("disable") || body["disable"] != false;
        db::Transaction tx(req.conn());
        Json out;
        if (disabling) {
            Json method = body.value("method", Json());
            // Sales go through `inventories/sell/`, which checks the units' orders.
            if (!method.is_number_integer()) throw ApiError::field("method", Text{"required", {}});
            // Other unknown method values are refused later, in disable.
            if (method == Sold) throw ApiError::field("method", Text{"invalid_choice", {method.dump()}});
            auto groups = idsOf(body, "group_ids"), units = idsOf(body, "inventory_ids");
            // Sorting here stores the record's lists in ascending order, because disable keeps
            // them as given.
            std::sort(groups.begin(), groups.end());
            std::sort(units.begin(), units.end());
            out = disable(req, method.get<int>(), groups, units, body);
        } else {
            out = restore(req, idsOf(body, "ids"), idsOf(body, "group_ids"), idsOf(body, "inventory_ids"),
                          idsOf(body, "set_ids"));
        }
        tx.commit();
        // 201 for a new record, 200 for a restore.
        return Response::json(out, disabling ? 201 : 200);
    });
}

}  // namespace tovu::catalog
