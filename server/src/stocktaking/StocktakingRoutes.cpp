/*
 * Registers the HTTP routes for unit condition checks. Listing and reading go straight to the
 * resource engine over checkDecl. Single and order-wide creation, and deletion, wrap recordCheck
 * or removeCheck in a transaction that the handler commits. The order-wide path validates every
 * line with readLine before writing any of them, then records each check and copies the chosen
 * unit photos onto it. The checklist counts and the per-employee report build their WHERE with
 * whereOf, so their grouped rows cover the same rows the matching list request would return. Each
 * handler calls allow before any database work.
 */
#include "stocktaking/StocktakingRoutes.h"

#include <optional>
#include <set>

#include "attachments/AttachedItems.h"
#include "catalog/CatalogQuery.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "i18n/Messages.h"
#include "media/MediaStore.h"
#include "resources/BulkRows.h"
#include "resources/RouteNames.h"
#include "settings/IntegrationRoutes.h"
#include "stocktaking/Checks.h"

namespace tovu::stocktaking {

using namespace routing;

namespace {

// Every route needs the stock-taking module connected and the right named.
void allow(const Request& req, const std::string& perm) {
    // The module connection is tested before the permission, so both must pass before the handler
    // goes on.
    settings::requireConnected(req, "inventorization");
    requirePermission(req, perm);
}

// Accepts an id sent as a JSON integer or as a string that parseInt reads after trimming, so 42
// and " 42 " both give 42. Floats, booleans, null and other strings give nullopt, which every
// caller turns into a field error.
std::optional<long long> idIn(const Json& v) {
    long long id;
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string() && parseInt(trim(v.get<std::string>()), id)) return id;
    return std::nullopt;
}

// The checks with these ids as the history lists them (one list request).
Json checksById(Request& req, const ResourceEngine& engine, const ResourceDecl& decl, const std::vector<long long>& ids) {
    // The query is replaced on a copy, so the caller's filters and paging do not reach this lookup
    // and the request itself stays as it was.
    Request copy = req;
    std::string list;
    for (long long id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    // pageSize equals the id count so one page holds them all, and ordering by id returns them in
    // creation order. For example, ids {7,8,9} give id__in=7,8,9 with pageSize 3.
    copy.query = {{"id__in", list}, {"pageSize", std::to_string(ids.size())}, {"ordering", "id"}};
    return engine.list(copy, decl)["results"];
}

// One line of an order check, checked against the order: the column values of its check and
// the photos (attachments of the unit) that go with it.
struct Line {
    Json values;
    std::vector<long long> images;
};

// Validates one entry of an order check and writes field-to-message lists into `error`. When
// `error` ends up non-empty, the returned Line has empty values and must not be recorded. The unit
// is taken from the order item when the entry names none; when it names one, it must equal the
// item's unit.
Line readLine(Request& req, long long order, const Json& given, Json& error) {
    Line line;
    // Each failure replaces any earlier message for the same field, so a field reports one
    // message.
    auto fail = [&](const char* field, Text text) { error[field] = Json::array({i18n::translate(req.language, text)}); };
    if (!given.is_object()) {
        fail("non_field_errors", Text{"body_not_object", {}});
        return line;
    }
    auto& conn = req.conn();
    auto item = given.contains("request_inventory") ? idIn(given["request_inventory"]) : std::nullopt;
    std::optional<long long> unit = given.contains("inventory") ? idIn(given["inventory"]) : std::nullopt;
    if (!item) fail("request_inventory", Text{"required", {}});
    else {
        // The item must belong to this order and this tenant and carry a unit. A NULL inventory_id
        // counts as not being in the order.
        auto row = conn.query("SELECT inventory_id FROM order_items WHERE id = ? AND order_id = ? AND tenant_id = ?",
                              {*item, order, req.caller.tenantId});
        if (row.empty() || row.rows[0][0].is_null()) fail("request_inventory", Text{"not_in_order", {}});
        else if (!unit) unit = db::asInt(row.rows[0][0]);
        else if (*unit != db::asInt(row.rows[0][0])) fail("inventory", Text{"not_in_order", {}});
    }
    // The condition must be a row of this tenant's inventory_states.
    auto state = given.contains("state") ? idIn(given["state"]) : std::nullopt;
    if (!state) fail("state", Text{"required", {}});
    else if (conn.query("SELECT 1 FROM inventory_states WHERE id = ? AND tenant_id = ?", {*state, req.caller.tenantId}).empty())
        fail("state", Text{"invalid_pk", {std::to_string(*state)}});
    std::string body;
    // A missing or null body stays empty, and recordCheck then fills the note with the condition's
    // name.
    if (given.contains("body") && !given["body"].is_null()) {
        if (!given["body"].is_string()) fail("body", Text{"invalid_string", {}});
        else if ((body = given["body"].get<std::string>()).size() > 5000) fail("body", Text{"too_long", {"5000"}});
    }
    // A missing or null extra becomes an empty object. It is stored as its JSON text.
    Json extra = given.value("extra", Json::object());
    if (extra.is_null()) extra = Json::object();
    if (!extra.is_object()) fail("extra", Text{"invalid_object", {}});
    // The scan stops at the first entry that is not an id, so images keeps only the ids before it.
    // The line fails in that case anyway.
    if (given.contains("images") && !given["images"].is_null()) {
        if (!given["images"].is_array()) fail("images", Text{"invalid_list", {}});
        else
            for (const auto& v : given["images"]) {
                auto id = idIn(v);
                if (!id) {
                    fail("images", Text{"invalid_integer", {}});
                    break;
                }
                line.images.push_back(*id);
            }
    }
    // Photos are checked only when the unit is known and every id parsed. All of them must be
    // attachments of that unit in this tenant.
    if (!line.images.empty() && unit && !error.contains("images")) {
        std::vector<Json> params{req.caller.tenantId, *unit};
        params.insert(params.end(), line.images.begin(), line.images.end());
        auto found = conn.query("SELECT COUNT(*) FROM attachments WHERE tenant_id = ? AND content_type = 'inventory' AND "
                                "object_id = ? AND id IN (" + catalog::CatalogQuery::marks(line.images.size()) + ")",
                                params);
        // The row count is compared with the number of distinct ids, because IN matches a repeated
        // id once. For example, [5,5,6], both attached to the unit, gives 2 rows against 2
        // distinct ids and passes.
        if (db::asInt(found.scalar()) != static_cast<long long>(std::set<long long>(line.images.begin(), line.images.end()).size()))
            fail("images", Text{"invalid_pk", {""}});
    }
    // Returning before values are built keeps *unit, *state and *item from being read when one of
    // them is empty.
    if (!error.empty()) return line;
    line.values = {{"inventory_id", *unit},   {"state_id", *state},         {"body", body},
                   {"order_id", order},        {"order_item_id", *item},     {"extra", extra.dump()},
                   {"created_by", req.caller.userId}};
    return line;
}

// Creates one check per line of an order. The order must exist in the tenant, and inventories must
// be a non-empty array that checkBulkRows accepts.
Response bulkCreate(Request& req, const app::Services& s) {
    allow(req, "add_inventorization");
    const auto& decl = checkDecl(s.media);
    Json body = req.jsonBody();
    auto order = body.contains("request_id") ? idIn(body["request_id"]) : std::nullopt;
    if (!order) throw ApiError::field("request_id", Text{"required", {}});
    if (req.conn().query("SELECT 1 FROM orders WHERE id = ? AND tenant_id = ?", {*order, req.caller.tenantId}).empty())
        throw ApiError::field("request_id", Text{"invalid_pk", {std::to_string(*order)}});
    // value() returns a copy, and binding it to a const reference extends its lifetime to the end
    // of the function.
    const Json& given = body.value("inventories", Json());
    if (!given.is_array() || given.empty()) throw ApiError::field("inventories", Text{"required", {}});
    resources::checkBulkRows(given.size());

    // Validation and writes share one transaction; a throw before commit skips the commit.
    db::Transaction tx(req.conn());
    std::vector<Line> lines;
    Json errors = Json::array();
    bool failed = false;
    // Every line is validated even after a failure, so the reply lists all bad lines at once.
    // errors stays aligned with the input, with an empty object for each valid line: three lines
    // where only the second lacks state give [{}, {state:[…]}, {}].
    for (const auto& g : given) {
        Json error = Json::object();
        lines.push_back(readLine(req, *order, g, error));
        failed = failed || !error.empty();
        errors.push_back(std::move(error));
    }
    if (failed) throw ApiError(400, Text{"invalid_lines", {}}, "invalid").with("inventories", errors);
    std::vector<long long> ids;
    for (auto& line : lines) {
        // recordCheck locks the unit's row, so several lines for one unit are applied in input
        // order.
        const long long id = recordCheck(req, line.values);
        ids.push_back(id);
        // The photos taken at the check are shown with it too (the same stored bytes).
        for (long long image : line.images)
            req.conn().query("INSERT INTO attachments (tenant_id, kind, content_type, object_id, type, name, storage_key, "
                             "extension, mime, size, created_by) SELECT tenant_id, kind, 'inventorization', ?, type, name, "
                             "storage_key, extension, mime, size, created_by FROM attachments WHERE id = ? AND tenant_id = ?",
                             {id, image, req.caller.tenantId});
    }
    // The reply lists the new checks through the same list path as the history, so they carry its
    // columns.
    tx.commit();
    return Response::json(checksById(req, s.engine, decl, ids), 201);
}

}  // namespace

// Handlers capture the Services by reference, so the Services must outlive the router.
void registerStocktakingRoutes(http::Router& router, const app::Services& s) {
    const auto& engine = s.engine;
    const std::string base = "/v1/crm/inventorizations/";
    router.add("GET", base, Access::Tenant, [&s](Request& req) {
        allow(req, "view_inventorization");
        return Response::json(s.engine.list(req, checkDecl(s.media)));
    });
    router.add("GET", base + "{id}/", Access::Tenant, [&s](Request& req) {
        allow(req, "view_inventorization");
        return Response::json(s.engine.read(req, checkDecl(s.media), req.idParam()));
    });
    // recordCheck completes the columns that collectValues does not supply. The read after commit
    // returns the stored row.
    router.add("POST", base, Access::Tenant, [&s](Request& req) {
        allow(req, "add_inventorization");
        const auto& decl = checkDecl(s.media);
        db::Transaction tx(req.conn());
        FieldErrors errors;
        Json values = s.engine.collectValues(req, decl, true, 0, errors);
        const long long id = recordCheck(req, values);
        tx.commit();
        return Response::json(s.engine.read(req, decl, id), 201);
    });
    // The check is removed and committed first. Its own photos are removed afterwards, outside
    // that transaction, by content type and object id.
    router.add("DELETE", base + "{id}/", Access::Tenant, [&s](Request& req) {
        allow(req, "delete_inventorization");
        const long long id = req.idParam();
        {
            db::Transaction tx(req.conn());
            removeCheck(req, id);
            tx.commit();
        }
        attachments::removeAttachments(req, s.media.objects(), "content_type = 'inventorization' AND object_id = ?", {id});
        return Response::empty(204);
    });
    router.add("POST", base + "bulk_create/", Access::Tenant, [&s](Request& req) { return bulkCreate(req, s); });

    router.add("GET", base + "tasklist/", Access::Tenant, [&engine](Request& req) {
        allow(req, "view_inventorization");
        return Response::json(engine.list(req, tasklistDecl()));
    });
    router.add("GET", base + "states/", Access::Tenant, [](Request& req) {
        allow(req, "view_inventorization");
        std::vector<Json> params;
        const auto& decl = tasklistDecl();
        // Counts checklist units per condition under the same WHERE as the checklist list, so the
        // counts match the filtered list. Units with no condition come first, as state null.
        auto rows = req.conn().query("SELECT t.state_id, COUNT(*) FROM " + decl.from + whereOf(req, decl, params) +
                                         " GROUP BY t.state_id ORDER BY t.state_id NULLS FIRST",
                                     params);
        Json out = Json::array();
        for (const auto& r : rows.rows)
            out.push_back({{"state", r[0].is_null() ? Json(nullptr) : Json(db::asInt(r[0]))}, {"count", db::asInt(r[1])}});
        return Response::json(out);
    });
    router.add("GET", "/v1/crm/metrics/inventorizations/", Access::Tenant, [&s](Request& req) {
        allow(req, "view_inventorization");
        std::vector<Json> params;
        const auto& decl = checkDecl(s.media);
        const std::string where = whereOf(req, decl, params);
        // One row for each combination of author, prev_id and new condition, with nulls first in
        // each key.
        auto rows = req.conn().query("SELECT t.created_by, t.prev_id, t.state_id, COUNT(*) FROM " + decl.fromFor(where) +
                                         where +
                                         " GROUP BY t.created_by, t.prev_id, t.state_id ORDER BY t.created_by NULLS FIRST, "
                                         "t.prev_id NULLS FIRST, t.state_id NULLS FIRST",
                                     params);
        // Keeps null keys as JSON null and turns the rest into integers.
        auto id = [](const Json& v) { return v.is_null() ? Json(nullptr) : Json(db::asInt(v)); };
        Json out = Json::array();
        for (const auto& r : rows.rows)
            out.push_back({{"created_by", id(r[0])}, {"prev", id(r[1])}, {"state", id(r[2])}, {"count", db::asInt(r[3])}});
        return Response::json(out);
    });
}

}  // namespace tovu::stocktaking
