/*
 * Declares two resources on the resource engine: unit checks (inventorizations), and a task list
 * of units annotated with each unit's latest check and subleases. It also provides recordCheck and
 * removeCheck, which write and delete checks while keeping the unit's state_id in step, and
 * whereOf, which rebuilds a declaration's tenant-scoped WHERE clause. Both declarations are built
 * once into function statics. The presentAll hooks enrich a whole page with a few batched queries
 * instead of one query per record. recordCheck stores the unit's prior state in prev_id;
 * removeCheck falls back to it when the last remaining check is deleted.
 */
#include "stocktaking/Checks.h"

#include <map>
#include <set>

#include "attachments/AttachedItems.h"
#include "catalog/CatalogQuery.h"
#include "catalog/SubleasePeriods.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "media/MediaStore.h"
#include "resources/ListQuery.h"
#include "resources/RouteNames.h"

namespace tovu::stocktaking {

using namespace routing;
using catalog::CatalogQuery;

namespace {

// Values a list shows only to be filtered, searched or ordered by.
const char* const kHelperFields[] = {"inventory__name", "inventory__unique_id", "inventory__car__number"};

// Ids of a query parameter given as "1,2,3"; 400 naming it when one is not an id.
std::vector<long long> idsOf(const std::string& name, const std::string& text) {
    // Blank parts are skipped, so "1,,2" gives [1, 2]. Any other non-integer part, such as in
    // "1,x", throws 400 under the parameter's name.
    std::vector<long long> ids;
    for (const auto& part : split(text, ',')) {
        long long id;
        if (trim(part).empty()) continue;
        if (!parseInt(trim(part), id)) throw ApiError(400, {{name, {Text{"invalid_filter_value", {name}}}}});
        ids.push_back(id);
    }
    return ids;
}

// "column IN (...)" for an id-list parameter of the request, when given.
void idFilter(const Request& req, const std::string& name, const std::string& column, resources::ExtraConditions& c) {
    // An absent or blank parameter adds no condition.
    const auto* text = req.queryValue(name);
    if (!text || trim(*text).empty()) return;
    auto ids = idsOf(name, *text);
    // A value made only of separators, such as ",", also adds nothing, so no empty IN list is
    // built.
    if (ids.empty()) return;
    c.where.push_back(column + " IN (" + CatalogQuery::marks(ids.size()) + ")");
    // One parameter per id is appended, matching the placeholders in the IN list.
    c.params.insert(c.params.end(), ids.begin(), ids.end());
}

// The unit of each check, as the history shows it (one query).
std::map<long long, Json> unitsOf(const Request& req, const std::set<long long>& ids) {
    // Ids with no unit in the caller's tenant are absent from the map; callers fall back for them.
    std::map<long long, Json> out;
    if (ids.empty()) return out;
    std::vector<Json> params{req.caller.tenantId};
    params.insert(params.end(), ids.begin(), ids.end());
    auto rows = req.conn().query("SELECT id, name, unique_id, image, car, extra, group_id FROM inventories WHERE "
                                 "tenant_id = ? AND id IN (" + CatalogQuery::marks(ids.size()) + ")",
                                 params);
    for (const auto& r : rows.rows) {
        // Null stays null, and text that does not parse becomes null rather than failing the page.
        auto parsed = [](const Json& v) {
            if (v.is_null()) return Json(nullptr);
            auto j = Json::parse(db::asText(v), nullptr, false);
            return j.is_discarded() ? Json(nullptr) : j;
        };
        Json extra = parsed(r[5]);
        // extra is always an object in the output, even when the stored text is missing or not an
        // object.
        if (!extra.is_object()) extra = Json::object();
        out[db::asInt(r[0])] = {{"id", db::asInt(r[0])},
                                {"name", db::asText(r[1])},
                                {"unique_id", db::asText(r[2])},
                                {"image", r[3].is_null() ? Json(nullptr) : Json(req.publicBase + db::asText(r[3]))},
                                {"car", parsed(r[4])},
                                {"extra", extra},
                                {"group", r[6].is_null() ? Json(nullptr) : Json(db::asInt(r[6]))}};
    }
    return out;
}

// A staff member of the tenant who may check units; 400 otherwise.
void requireChecker(const Request& req, long long userId, FieldErrors& errors) {
    // Only an active staff membership in the caller's tenant qualifies. A failure is added to
    // errors and not thrown, so other validation still runs.
    auto r = req.conn().query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ? AND is_active AND is_staff",
                              {req.caller.tenantId, userId});
    if (r.empty()) errors.add("created_by", Text{"invalid_pk", {std::to_string(userId)}});
}

// The inner join with inventories as i drops checks whose unit row is missing. Orders are
// left-joined as o only for the request_status and client fields. The prev, inventory_status and
// status fields have no write column; recordCheck fills them.
ResourceDecl makeCheckDecl(const media::MediaStore& media) {
    auto s = ResourceDecl::on("inventorizations");
    s.from = "inventorizations t JOIN inventories i ON i.id = t.inventory_id";
    s.toOneJoins = {{"o", "LEFT JOIN orders o ON o.id = t.order_id"}};
    s.fields = {
        resources::idField(),
        {.name = "inventory", .type = FieldType::Integer, .column = "t.inventory_id", .writeColumn = "inventory_id",
         .required = true, .nullable = false, .references = "inventories"},
        {.name = "state", .type = FieldType::Integer, .column = "t.state_id", .writeColumn = "state_id",
         .required = true, .nullable = false, .references = "inventory_states"},
        {.name = "prev", .type = FieldType::Integer, .column = "t.prev_id"},
        {.name = "inventory_status", .type = FieldType::Integer},
        {.name = "status", .type = FieldType::Integer},
        {.name = "body", .writeColumn = "body", .filterable = false, .orderable = false, .nullable = false,
         .maxLength = 5000},
        {.name = "created_by", .type = FieldType::Integer, .writeColumn = "created_by"},
        {.name = "created_at", .type = FieldType::DateTime, .writeColumn = "created_at", .nullable = false},
        {.name = "request", .type = FieldType::Integer, .column = "t.order_id", .writeColumn = "order_id",
         .references = "orders"},
        {.name = "request_inventory", .type = FieldType::Integer, .column = "t.order_item_id",
         .writeColumn = "order_item_id", .references = "order_items"},
        {.name = "request_status", .type = FieldType::Integer, .column = "o.status"},
        {.name = "client", .type = FieldType::Integer, .column = "o.client_id"},
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .filterable = false, .nullable = false},
        {.name = "inventory__name", .column = "i.name", .filterable = false},
        {.name = "inventory__unique_id", .column = "i.unique_id", .filterable = false},
        {.name = "inventory__car__number", .column = "i.car_number", .filterable = false},
    };
    // Searches over the unit's name, unique id and car number through the helper fields, as well
    // as the check's body.
    s.search = {"inventory__name", "inventory__unique_id", "inventory__car__number", "body"};
    s.viewPerm = "view_inventorization";
    s.addPerm = "add_inventorization";
    s.changePerm = "change_inventorization";
    s.deletePerm = "delete_inventorization";
    // The units of an order are asked for at once: "inventory_id=1,2,3".
    s.extraParams = {"inventory_id", "inventory__group", "inventory__rent_point", "image"};
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        idFilter(req, "inventory_id", "t.inventory_id", c);
        idFilter(req, "inventory__group", "i.group_id", c);
        idFilter(req, "inventory__rent_point", "i.rental_point_id", c);
    };
    // Runs only on create; updates skip every rule here.
    s.validate = [](Request& req, Json& values, bool creating, long long, FieldErrors& errors) {
        if (!creating) return;
        // Without created_by the caller is the checker. A named checker must be active staff of
        // the tenant.
        if (!values.contains("created_by") || values["created_by"].is_null()) values["created_by"] = req.caller.userId;
        else requireChecker(req, values["created_by"].get<long long>(), errors);
        // An explicit null is removed so that recordCheck leaves the column out of the insert.
        if (values.contains("created_at") && values["created_at"].is_null()) values.erase("created_at");
        if (values.contains("order_item_id") && !values["order_item_id"].is_null()) {
            // A line belongs to the check's order and names the checked unit.
            auto line = req.conn().query("SELECT order_id, inventory_id FROM order_items WHERE id = ? AND tenant_id = ?",
                                         {values["order_item_id"], req.caller.tenantId});
            // An unknown line adds no error here. A found line is rejected when the check has no
            // order, names a different order, or the line's unit is null or differs from
            // inventory_id (0 when that is absent).
            if (!line.empty() &&
                (!values.contains("order_id") || values["order_id"].is_null() ||
                 db::asInt(line.rows[0][0]) != values["order_id"].get<long long>() || line.rows[0][1].is_null() ||
                 db::asInt(line.rows[0][1]) != values.value("inventory_id", 0LL)))
                errors.add("request_inventory", Text{"not_in_order", {}});
        }
    };
    s.present = [](const Request&, Json& rec) {
        // The helper fields served only for search and ordering, and they are removed from each
        // record here.
        for (const char* helper : kHelperFields) rec.erase(helper);
    };
    // The pointer lives in the static declaration, so the store given on the first call must
    // outlive every later request.
    const media::MediaStore* store = &media;
    // Replaces each record's unit id with the unit object and adds images and distances, using one
    // units query and one attachments lookup for the whole page.
    s.presentAll = [store](const Request& req, Json& records) {
        std::set<long long> units;
        std::vector<long long> ids;
        for (auto& r : records) {
            units.insert(r["inventory"].get<long long>());
            ids.push_back(r["id"].get<long long>());
        }
        auto unitRecords = unitsOf(req, units);
        auto images = attachments::itemsByRecord(req, store->objects(), "inventorization", ids);
        for (auto& r : records) {
            const long long unit = r["inventory"].get<long long>();
            // A unit not found in the tenant is shown as just its id.
            r["inventory"] = unitRecords.count(unit) ? unitRecords[unit] : Json{{"id", unit}};
            r["images"] = images[r["id"].get<long long>()];
            // Holds at most one entry: this check's own total_distance, when it is a number.
            Json distances = Json::array();
            if (r["extra"].is_object() && r["extra"].contains("total_distance") && r["extra"]["total_distance"].is_number())
                distances.push_back({{"inventorization", r["id"]}, {"distance", r["extra"]["total_distance"]}});
            r["distances"] = std::move(distances);
        }
    };
    return s;
}

// Lists units for checking, newest id first, under the view_inventorization permission. Each unit
// gets its latest check and its sublease periods.
ResourceDecl makeTasklistDecl() {
    auto s = ResourceDecl::on("inventories");
    s.fields = {
        resources::idField(),
        {.name = "name"},
        {.name = "unique_id"},
        {.name = "image", .type = FieldType::File, .filterable = false, .orderable = false},
        {.name = "category", .type = FieldType::Integer, .column = "t.category_id"},
        {.name = "status", .type = FieldType::Integer},
        {.name = "state", .type = FieldType::Integer, .column = "t.state_id"},
        {.name = "state__grade", .type = FieldType::Integer, .column = "t.state_id", .filterable = false},
        {.name = "extra", .type = FieldType::Json, .filterable = false},
        {.name = "car", .type = FieldType::Json, .filterable = false},
        {.name = "group", .type = FieldType::Integer, .column = "t.group_id"},
        {.name = "rental_point", .type = FieldType::Integer, .column = "t.rental_point_id"},
        {.name = "car__number", .column = "t.car_number", .filterable = false},
        resources::createdAtField(),
    };
    s.search = {"name", "unique_id", "car__number"};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_inventorization";
    s.extraParams = {"type"};
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        // Removed and deleted units never appear.
        c.where.push_back("NOT t.removed AND NOT t.deleted");
        // Vehicle tenants choose one kind of vehicle.
        if (const auto* type = req.queryValue("type"); type && !trim(*type).empty()) {
            c.where.push_back("t.car LIKE ?");
            std::string pattern;
            // Only letters are kept, so "car-2" becomes "car"; the match is an exact "type":"car"
            // member inside the car column's text.
            for (char ch : trim(*type))
                if (std::isalpha(static_cast<unsigned char>(ch))) pattern += ch;
            c.params.push_back("%\"type\":\"" + pattern + "\"%");
        }
    };
    s.present = [](const Request&, Json& rec) {
        rec.erase("state__grade");
        rec.erase("car__number");
    };
    s.presentAll = [](const Request& req, Json& records) {
        std::vector<long long> ids;
        for (auto& r : records) ids.push_back(r["id"].get<long long>());
        // The tenant id is passed twice: once for the outer query and once for the subquery.
        std::vector<Json> params{req.caller.tenantId, req.caller.tenantId};
        params.insert(params.end(), ids.begin(), ids.end());
        // The latest check of a unit is taken as its highest id, and its order status is joined
        // in.
        auto rows = req.conn().query(
            "SELECT t.inventory_id, t.created_by, t.created_at, t.order_id, o.status FROM inventorizations t LEFT JOIN "
            "orders o ON o.id = t.order_id WHERE t.tenant_id = ? AND t.id IN (SELECT MAX(id) FROM inventorizations WHERE "
            "tenant_id = ? AND inventory_id IN (" + CatalogQuery::marks(ids.size()) + ") GROUP BY inventory_id)",
            params);
        std::map<long long, Json> last;
        for (const auto& r : rows.rows)
            last[db::asInt(r[0])] = {{"created_by", r[1].is_null() ? Json(nullptr) : Json(db::asInt(r[1]))},
                                     {"created_at", db::asText(r[2])},
                                     {"request", r[3].is_null() ? Json(nullptr) : Json(db::asInt(r[3]))},
                                     {"request_status", r[4].is_null() ? Json(nullptr) : Json(db::asInt(r[4]))}};
        auto subleases = catalog::SubleasePeriods::ofUnits(req, ids);
        for (auto& r : records) {
            const long long id = r["id"].get<long long>();
            // A unit that has never been checked gets null.
            r["last_inventorization"] = last.count(id) ? last[id] : Json(nullptr);
            r["subleases"] = subleases[id];
            // extra is forced to be an object, as in the check records.
            if (!r["extra"].is_object()) r["extra"] = Json::object();
        }
    };
    return s;
}

}  // namespace

const ResourceDecl& checkDecl(const media::MediaStore& media) {
    // Built on the first call only; media passed on later calls is ignored.
    static const ResourceDecl decl = makeCheckDecl(media);
    return decl;
}

const ResourceDecl& tasklistDecl() {
    static const ResourceDecl decl = makeTasklistDecl();
    return decl;
}

// Values are keyed by write column, and inventory_id and state_id must be present. The snapshot,
// the insert and the unit update follow in this order, so prev_id holds the state the unit had
// before this check.
long long recordCheck(Request& req, Json values) {
    auto& conn = req.conn();
    const long long unit = values["inventory_id"].get<long long>();
    // On Postgres the unit row stays locked until the surrounding transaction ends, which
    // serializes concurrent checks of one unit; other dialects take no lock.
    const std::string lock = conn.dialect() == db::Dialect::Postgres ? " FOR UPDATE" : "";
    auto cur = conn.query("SELECT state_id, status, extra FROM inventories WHERE id = ? AND tenant_id = ?" + lock,
                          {unit, req.caller.tenantId});
    // A unit outside the caller's tenant is a 400 on the inventory field.
    if (cur.empty()) throw ApiError(400, {{"inventory", {Text{"invalid_pk", {std::to_string(unit)}}}}});
    // prev_id is the unit's state before this check; removeCheck restores it when no other check
    // remains.
    values["prev_id"] = cur.rows[0][0].is_null() ? Json(nullptr) : Json(db::asInt(cur.rows[0][0]));
    values["inventory_status"] = db::asInt(cur.rows[0][1]);
    // Both fields record the unit's status at the moment of the check.
    values["status"] = db::asInt(cur.rows[0][1]);
    const long long state = values["state_id"].get<long long>();
    // A missing or blank body becomes the state's name, or "" when the state is not found in the
    // tenant.
    if (!values.contains("body") || trim(values["body"].get<std::string>()).empty()) {
        auto name = conn.query("SELECT name FROM inventory_states WHERE id = ? AND tenant_id = ?", {state, req.caller.tenantId});
        values["body"] = name.empty() ? "" : db::asText(name.scalar());
    }
    std::string cols = "tenant_id", marks = "?";
    std::vector<Json> params{req.caller.tenantId};
    // Every key of values becomes a column, so its key names go straight into the SQL column list.
    for (auto& [col, v] : values.items()) {
        cols += ", " + col;
        marks += ", ?";
        params.push_back(v);
    }
    const long long id =
        db::asInt(conn.query("INSERT INTO inventorizations (" + cols + ") VALUES (" + marks + ") RETURNING id", params).scalar());

    // The unit shows the condition and, when one was read, the mileage of its latest check.
    Json unitExtra = Json::parse(db::asText(cur.rows[0][2]), nullptr, false);
    // The check's extra arrives as JSON text.
    Json checkExtra = values.contains("extra") ? Json::parse(values["extra"].get<std::string>(), nullptr, false) : Json();
    // Mileage is copied only when both extras are objects and total_distance is a number above 0.
    // A value of 0 or a negative value leaves the unit's extra unchanged.
    if (unitExtra.is_object() && checkExtra.is_object() && checkExtra.contains("total_distance") &&
        checkExtra["total_distance"].is_number() && checkExtra["total_distance"].get<double>() > 0) {
        unitExtra["total_distance"] = checkExtra["total_distance"];
        conn.query("UPDATE inventories SET state_id = ?, extra = ? WHERE id = ? AND tenant_id = ?",
                   {state, unitExtra.dump(), unit, req.caller.tenantId});
    } else {
        conn.query("UPDATE inventories SET state_id = ? WHERE id = ? AND tenant_id = ?", {state, unit, req.caller.tenantId});
    }
    return id;
}

// Deletes a check and, if it was the unit's latest, sets the unit's state back. Only state_id is
// reset; any mileage written to extra stays. The check's id must exist in the caller's tenant, or
// the call gives 404.
void removeCheck(Request& req, long long id) {
    auto& conn = req.conn();
    auto check = conn.query("SELECT inventory_id, prev_id FROM inventorizations WHERE id = ? AND tenant_id = ?",
                            {id, req.caller.tenantId});
    if (check.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    const long long unit = db::asInt(check.rows[0][0]);
    const Json prev = check.rows[0][1];
    // A check is the latest when no check of the same unit has a higher id.
    const bool latest = conn.query("SELECT 1 FROM inventorizations WHERE tenant_id = ? AND inventory_id = ? AND id > ?",
                                   {req.caller.tenantId, unit, id})
                            .empty();
    conn.query("DELETE FROM inventorizations WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId});
    // Deleting an older check leaves the unit's current state alone.
    if (!latest) return;
    auto before = conn.query("SELECT state_id FROM inventorizations WHERE tenant_id = ? AND inventory_id = ? ORDER BY id "
                             "DESC LIMIT 1",
                             {req.caller.tenantId, unit});
    // For example, with checks 5 (state A) and 9 (state B): deleting 9 sets the unit to A, and
    // deleting 5 keeps B. Deleting a unit's only check restores its prev_id.
    const Json state = before.empty() ? prev : before.rows[0][0];
    conn.query("UPDATE inventories SET state_id = ? WHERE id = ? AND tenant_id = ?",
               {state.is_null() ? Json(nullptr) : Json(db::asInt(state)), unit, req.caller.tenantId});
}

// Conditions come in a fixed order: tenant, then the declaration's extra conditions, then the
// list-query filters. Parameters are appended in that same order after whatever params already
// holds, so the placeholders line up.
std::string whereOf(const Request& req, const ResourceDecl& decl, std::vector<Json>& params) {
    auto q = resources::ListQuery::build(req, decl, req.conn().dialect());
    std::vector<std::string> where{decl.tenantColumn + " = ?"};
    params.push_back(req.caller.tenantId);
    if (decl.conditions) {
        resources::ExtraConditions extra;
        decl.conditions(req, extra);
        where.insert(where.end(), extra.where.begin(), extra.where.end());
        params.insert(params.end(), extra.params.begin(), extra.params.end());
    }
    where.insert(where.end(), q.where.begin(), q.where.end());
    params.insert(params.end(), q.params.begin(), q.params.end());
    std::string sql;
    // Joins everything into " WHERE a AND b". The tenant condition is always present, so the
    // result is never empty.
    for (const auto& w : where) sql += (sql.empty() ? " WHERE " : " AND ") + w;
    return sql;
}

}  // namespace tovu::stocktaking
