/*
 * Mounts the HTTP routes for three kinds of order rows: order lines, service lines and discount
 * rows. Each route sits on the shared ResourceEngine and a resource declaration. ItemRoutes serves
 * lines, with bulk create, update and delete, splitting by exchange, and a booking clash check.
 * ChildRoutes serves the other two kinds, with an optional Prepare hook for body rewrites and
 * rights. Every write goes through one OrderWrite: `order(id)` is called for each touched order
 * before its rows change, and `commit()` recomputes those orders' totals before committing. Each
 * body element becomes its own Request through `withBody`, and the declaration's validate hook
 * (`validateItem` or `checkOrderReferences`) checks the values.
 */
#include "orders/OrderLineRoutes.h"

#include <functional>
#include <map>
#include <set>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "orders/BookingClashes.h"
#include "orders/Moments.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderResources.h"
#include "orders/OrderTotals.h"
#include "orders/RequestedStatus.h"
#include "orders/UnitCards.h"
#include "resources/BulkRows.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;

namespace {

// The order id is read from the body's "request", or from the fallback when that key is absent. An
// integer or a numeric string such as "42" is accepted. Anything else, including null, throws a
// 400 under "request".
long long orderIdOf(const Json& body, const Json& fallback) {
    const Json& v = body.contains("request") ? body["request"] : fallback;
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string()) try { return std::stoll(v.get<std::string>()); } catch (...) {}
    throw ApiError(400, {{"request", {Text{"required", {}}}}});
}

// The order a saved child row belongs to (404 for rows of other tenants).
long long parentOf(const Request& req, const std::string& table, long long id) {
    // `table` is spliced into the SQL, and the callers here pass only `order_items` or a
    // declaration's own table.
    auto r = req.conn().query("SELECT order_id FROM " + table + " WHERE id = ? AND tenant_id = ?",
                              {id, req.caller.tenantId});
    if (r.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    return db::asInt(r.scalar());
}

// A request whose body is one element of a bulk body. A unit sent back as
// the object it was read as counts as its id; an empty text for the custom
// data means none (the quick rental of a vehicle sends it so).
Request withBody(const Request& req, Json body) {
    // A unit object is replaced by its "id", or by null when the object has no "id".
    if (body.contains("inventory") && body["inventory"].is_object()) body["inventory"] = body["inventory"].value("id", Json(nullptr));
    if (body.contains("extra") && body["extra"] == "") body.erase("extra");
    Request one = req;
    one.body = body.dump();
    one.headers.erase("content-type");
    return one;
}

// True for boolean true, for any nonzero number and for the exact string "true". The string "1",
// null and other strings are false.
bool truthy(const Json& v) { return v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0) || v == "true"; }

// Rows of one order written in one transaction: the order is locked, checked
// for being editable, and its totals are recomputed before the commit.
class OrderWrite {
public:
    OrderWrite(Request& req) : req_(req), tx_(req.conn()) {}
    // Each order is loaded and checked at most once per write. A batch with two lines on one order
    // checks it once, and the first failed check throws before that row is written.
    const OrderHead& order(long long id) {
        auto it = heads_.find(id);
        if (it == heads_.end()) {
            auto head = OrderHead::load(req_, id, true);
            head.requireEditable(req_);
            it = heads_.emplace(id, head).first;
        }
        return it->second;
    }
    void commit() {
        // Totals are recomputed for every order touched, inside the same transaction, just before
        // it commits.
        for (auto& [id, head] : heads_) OrderTotals::recompute(req_.conn(), req_.caller.tenantId, id);
        tx_.commit();
    }

private:
    Request& req_;
    db::Transaction tx_;
    std::map<long long, OrderHead> heads_;
};

// --- order lines -------------------------------------------------------------

// Fills what a new line leaves out from its order and checks its period.
void validateItem(Request& req, Json& values, bool creating, long long id, FieldErrors& errors) {
    // On update, both ends start from the saved line, so a patch that changes only one end is
    // still checked against the other. For example, a saved 10:00–12:00 line patched to end at
    // 09:00 fails.
    std::string start, end;
    if (creating) {
        // A missing `order_id` is sent as 0, which finds no order, so no ends are filled.
        auto o = req.conn().query("SELECT rent_start, rent_end FROM orders WHERE id = ? AND tenant_id = ?",
                                  {values.value("order_id", Json(0)), req.caller.tenantId});
        if (!o.empty()) {
            // A missing or null end is copied from the order's rent period.
            if (!values.contains("start_at") || values["start_at"].is_null()) values["start_at"] = o.rows[0][0];
            if (!values.contains("end_at") || values["end_at"].is_null()) values["end_at"] = o.rows[0][1];
        }
        // A unit's line belongs to the unit's group unless told otherwise.
        if (values.contains("inventory_id") && !values["inventory_id"].is_null() &&
            (!values.contains("inventory_group_id") || values["inventory_group_id"].is_null())) {
            auto g = req.conn().query("SELECT group_id FROM inventories WHERE id = ? AND tenant_id = ?",
                                      {values["inventory_id"], req.caller.tenantId});
            if (!g.empty()) values["inventory_group_id"] = g.scalar();
        }
    } else {
        // An update can change neither the key nor the order. An `order_id` that differs from the
        // saved one is reported, and the field is dropped from the values either way.
        values.erase("client_key");
        auto cur = req.conn().query("SELECT order_id, start_at, end_at FROM order_items WHERE id = ? AND tenant_id = ?",
                                    {id, req.caller.tenantId});
        if (!cur.empty()) {
            if (values.contains("order_id") && db::asInt(values["order_id"]) != db::asInt(cur.rows[0][0]))
                errors.add("request", Text{"line_moved", {}});
            values.erase("order_id");
            start = cur.rows[0][1].is_null() ? "" : db::asText(cur.rows[0][1]);
            end = cur.rows[0][2].is_null() ? "" : db::asText(cur.rows[0][2]);
        }
    }
    // When given, `type` must be 0 or 1.
    if (values.contains("type") && db::asInt(values["type"]) != 0 && db::asInt(values["type"]) != 1)
        errors.add("type", Text{"invalid_choice", {values["type"].dump()}});
    if (values.contains("start_at")) start = values["start_at"].is_null() ? "" : db::asText(values["start_at"]);
    if (values.contains("end_at")) end = values["end_at"].is_null() ? "" : db::asText(values["end_at"]);
    // The two moments are compared as strings, and only when both are known, so an open end never
    // fails this check.
    if (!start.empty() && !end.empty() && end < start) errors.add("end_at", Text{"end_before_start", {}});
}

class ItemRoutes {
public:
    // Uses the shared order line declaration, with its validation replaced by `validateItem`.
    ItemRoutes(const ResourceEngine& engine) : engine_(engine) {
        decl_ = orderItemDecl();
        decl_.validate = validateItem;
    }

    // Creates (or, for a key already saved on the order, updates) the lines;
    // refuses the whole batch on a clash unless forced.
    Json create(Request& req, const Json& lines, const Json& orderFallback, bool force) const {
        // For each line, the order id comes from the line itself or from the batch's "request".
        // The order is checked before the line's values are collected. A key already saved on that
        // order turns the insert into a write to that line, leaving its order and key as they are.
        // The requested status is applied to each line as it is written.
        requirePermission(req, decl_.addPerm);
        OrderWrite write(req);
        std::vector<long long> ids;
        for (const auto& line : lines) {
            if (!line.is_object()) throw ApiError(400, {{"inventories", {Text{"invalid_object", {}}}}});
            Json body = line;
            body["request"] = orderIdOf(line, orderFallback);
            // Loads and checks the order before anything is written for this line.
            write.order(body["request"].get<long long>());
            Request one = withBody(req, body);
            FieldErrors errors;
            Json values = engine_.collectValues(one, decl_, true, 0, errors);
            long long existing = 0;
            if (values.contains("client_key") && !values["client_key"].is_null()) {
                auto r = req.conn().query("SELECT id FROM order_items WHERE order_id = ? AND client_key = ? AND tenant_id = ?",
                                          {values["order_id"], values["client_key"], req.caller.tenantId});
                if (!r.empty()) existing = db::asInt(r.scalar());
            }
            if (existing) {
                values.erase("order_id");
                values.erase("client_key");
                engine_.write(req, decl_, existing, values);
                ids.push_back(existing);
            } else {
                ids.push_back(engine_.insert(req, decl_, values));
            }
            // Applied per line, right after that line is saved and before the clash check.
            applyRequestedStatus(req, body["request"].get<long long>(), ids.back(), requestedStatusOf(line));
        }
        // Runs after all rows are written, so it sees the batch's own rows. A refusal throws
        // before `commit()` is reached.
        checkClashes(req, ids, force);
        write.commit();
        return records(req, ids);
    }

    Json update(Request& req, const Json& lines, bool force) const {
        requirePermission(req, decl_.changePerm);
        OrderWrite write(req);
        std::vector<long long> ids;
        for (const auto& line : lines) {
            if (!line.is_object() || !line.contains("id")) throw ApiError(400, {{"id", {Text{"required", {}}}}});
            // Reuses the order id parser, so both 5 and "5" are accepted as ids. A bad id is
            // reported under "request".
            long long id = orderIdOf(Json{{"request", line["id"]}}, nullptr);
            // `parentOf` answers 404 for a line of another tenant. Otherwise it gives the order
            // that must be checked before the write.
            write.order(parentOf(req, "order_items", id));
            Request one = withBody(req, line);
            FieldErrors errors;
            Json values = engine_.collectValues(one, decl_, false, id, errors);
            engine_.write(req, decl_, id, values);
            ids.push_back(id);
        }
        checkClashes(req, ids, force);
        write.commit();
        return records(req, ids);
    }

    // All or nothing: when some ids name no line of this company, nothing is
    // deleted and the answer lists them (the caller would otherwise take the
    // lines for gone).
    void remove(Request& req, const Json& ids) const {
        requirePermission(req, decl_.deletePerm);
        if (!ids.is_array()) throw ApiError(400, {{"ids", {Text{"invalid_list", {}}}}});
        OrderWrite write(req);
        std::vector<Text> missing;
        for (const auto& v : ids) {
            // A non-integer id aborts the whole request at once. Unknown ids are only gathered, so
            // all of them can be reported together.
            if (!v.is_number_integer()) throw ApiError(400, {{"ids", {Text{"invalid_integer", {}}}}});
            auto r = req.conn().query("SELECT order_id FROM order_items WHERE id = ? AND tenant_id = ?",
                                      {v, req.caller.tenantId});
            if (r.empty()) {
                missing.push_back(Text{"invalid_pk", {v.dump()}});
                continue;
            }
            // The line's order is checked before that line's delete runs.
            write.order(db::asInt(r.scalar()));
            req.conn().query("DELETE FROM order_items WHERE id = ? AND tenant_id = ?", {v, req.caller.tenantId});
        }
        if (!missing.empty()) throw ApiError(400, {{"ids", missing}});
        write.commit();
    }

    // Replaces a line from a moment on: the line ends then (now, or its start
    // when that is later) and a copy carries on to the line's end.
    Json exchange(Request& req, long long id) const {
        requirePermission(req, decl_.changePerm);
        OrderWrite write(req);
        const long long orderId = parentOf(req, "order_items", id);
        write.order(orderId);
        auto& conn = req.conn();
        const long long tenantId = req.caller.tenantId;
        auto r = conn.query("SELECT exchange_id, fact_end_at, start_at, end_at FROM order_items WHERE id = ? AND tenant_id = ?",
                            {id, tenantId});
        // `parentOf` above already proved that the row exists, so reading the first row here
        // cannot be empty.
        const auto& old = r.rows[0];
        // A line already split (it has `exchange_id`) or already returned (it has `fact_end_at`)
        // cannot be split again.
        if (!old[0].is_null()) throw ApiError(400, Text{"line_replaced", {}}, "line_replaced");
        if (!old[1].is_null()) throw ApiError(400, Text{"line_returned", {}}, "line_returned");
        std::string split = nowIso();
        // The split moment is now, unless the line starts later, in which case it is the line's
        // start. A start that does not parse counts as 0, so it is never later than now.
        if (!old[2].is_null() && epochSeconds(db::asText(old[2])).value_or(0) > nowSeconds()) split = db::asText(old[2]);
        // A line already past its end (the unit is still out) goes on from now.
        Json end = old[3];
        // An end earlier than the split moment becomes that moment. For example, a line that ended
        // yesterday gives a copy running from now to now. A null end stays open.
        if (!end.is_null() && epochSeconds(db::asText(end)).value_or(0) < epochSeconds(split).value_or(0)) end = split;
        // A bare parameter in a select list would be typed as text by PostgreSQL.
        const std::string moment = conn.dialect() == db::Dialect::Postgres ? "CAST(? AS TIMESTAMPTZ)" : "?";
        // The copy repeats the listed columns, with the split moment as its start and `end` as its
        // end. Columns that are not listed, such as `fact_end_at` and `exchange_id`, are not
        // copied.
        auto created = conn.query(
            "INSERT INTO order_items (tenant_id, order_id, inventory_id, inventory_group_id, tarif_id, tarif_price, "
            "tarif_duration, set_id, set_group, discount_id, type, warehouse_id, counterparty_id, start_at, end_at) "
            "SELECT tenant_id, order_id, inventory_id, inventory_group_id, tarif_id, tarif_price, tarif_duration, set_id, "
            "set_group, discount_id, type, warehouse_id, counterparty_id, " + moment + ", " + moment +
                " FROM order_items WHERE id = ? AND tenant_id = ? RETURNING id",
            {split, end, id, tenantId});
        const long long replacement = db::asInt(created.scalar());
        // The old line now ends at the split moment and points to its replacement, so a second
        // exchange of it is refused above.
        conn.query("UPDATE order_items SET end_at = ?, exchange_id = ? WHERE id = ? AND tenant_id = ?",
                   {split, replacement, id, tenantId});
        write.commit();
        return records(req, {replacement})[0];
    }

    Json list(Request& req) const {
        Json out = engine_.list(req, decl_);
        // The engine's answer is either a bare array or a page object carrying its rows in
        // "results".
        withUnits(req, out.is_array() ? out : out["results"]);
        return out;
    }
    Json read(Request& req, long long id) const {
        // Wrapped in an array so that `withUnits` can be reused for a single line.
        Json out = Json::array({engine_.read(req, decl_, id)});
        withUnits(req, out);
        return out[0];
    }

    void mount(http::Router& router) const {
        const std::string base = "/v1/crm/requests/inventories/";
        router.add("GET", base, Access::Tenant, [this](Request& req) { return Response::json(list(req)); });
        router.add("POST", base, Access::Tenant, [this](Request& req) {
            Json body = req.jsonBody();
            // A single create is a batch of one with no fallback order, so its body must carry
            // "request" itself.
            Json created = create(req, Json::array({body}), nullptr, truthy(body.value("force", Json(false))));
            return Response::json(created[0], 201);
        });
        router.add("POST", base + "bulk_create/", Access::Tenant, [this](Request& req) {
            Json body = req.jsonBody();
            // The row list is checked by `checkBulkRows` before any write starts.
            resources::checkBulkRows(resources::bulkRowsOf(body.value("inventories", Json())));
            return Response::json(create(req, body.value("inventories", Json::array()), body.value("request", Json(nullptr)),
                                         truthy(body.value("force", Json(false)))),
                                  201);
        });
        router.add("POST", base + "bulk_update/", Access::Tenant, [this](Request& req) {
            Json body = req.jsonBody();
            resources::checkBulkRows(resources::bulkRowsOf(body.value("inventories", Json())));
            return Response::json(update(req, body.value("inventories", Json::array()), truthy(body.value("force", Json(false)))));
        });
        router.add("POST", base + "bulk_delete/", Access::Tenant, [this](Request& req) {
            Json ids = req.jsonBody().value("ids", Json::array());
            resources::checkBulkRows(resources::bulkRowsOf(ids));
            remove(req, ids);
            return Response::empty(204);
        });
        router.add("GET", base + "{id}/", Access::Tenant, [this](Request& req) {
            requirePermission(req, decl_.viewPerm);
            return Response::json(read(req, req.idParam()));
        });
        router.add("POST", base + "{id}/exchange/", Access::Tenant,
                   [this](Request& req) { return Response::json(exchange(req, req.idParam()), 201); });
        // PATCH and PUT both run the same update. Only the fields sent are collected.
        auto patch = [this](Request& req) {
            Json body = req.jsonBody();
            body["id"] = req.idParam();
            return Response::json(update(req, Json::array({body}), truthy(body.value("force", Json(false))))[0]);
        };
        router.add("PATCH", base + "{id}/", Access::Tenant, patch);
        router.add("PUT", base + "{id}/", Access::Tenant, patch);
        router.add("DELETE", base + "{id}/", Access::Tenant, [this](Request& req) {
            // Answers 404 for an unknown id. Without this, `remove` would answer 400 listing the
            // id.
            parentOf(req, "order_items", req.idParam());
            remove(req, Json::array({req.idParam()}));
            return Response::empty(204);
        });
    }

private:
    void checkClashes(const Request& req, const std::vector<long long>& ids, bool force) const {
        // With `force` set, or when there are no ids, no query runs.
        if (force || ids.empty()) return;
        std::map<long long, std::vector<BookingClashes::Booking>> byOrder;
        for (long long id : ids) {
            // Only lines that have a unit, are neither replaced nor returned, and exist for this
            // tenant are checked.
            auto r = req.conn().query(
                "SELECT i.order_id, i.inventory_id, i.start_at, i.end_at, o.status, o.deleted FROM order_items i "
                "JOIN orders o ON o.id = i.order_id WHERE i.id = ? AND i.tenant_id = ? AND i.exchange_id IS NULL "
                "AND i.fact_end_at IS NULL AND i.inventory_id IS NOT NULL",
                {id, req.caller.tenantId});
            if (r.empty()) continue;
            // A bare head filled only with status and `deleted`, enough to ask `booking()` about
            // the line's order.
            OrderHead head;
            head.status = static_cast<int>(db::asInt(r.rows[0][4]));
            head.deleted = db::asBool(r.rows[0][5]);
            if (!head.booking() || r.rows[0][2].is_null() || r.rows[0][3].is_null()) continue;
            byOrder[db::asInt(r.rows[0][0])].push_back(
                {db::asInt(r.rows[0][1]), db::asText(r.rows[0][2]), db::asText(r.rows[0][3])});
        }
        std::vector<BookingClashes::Clash> clashes;
        // Lines are checked per order. All clashes across the batch are gathered, and a single
        // refusal is thrown.
        for (auto& [orderId, bookings] : byOrder) {
            auto found = BookingClashes::find(req, orderId, bookings);
            clashes.insert(clashes.end(), found.begin(), found.end());
        }
        if (!clashes.empty()) throw BookingClashes::refusal(req, clashes);
    }

    Json records(Request& req, const std::vector<long long>& ids) const {
        Json out = Json::array();
        // Lines are read again after the writes, so the answer shows what was saved.
        for (long long id : ids) out.push_back(engine_.read(req, decl_, id));
        withUnits(req, out);
        return out;
    }

    // Lines show their unit as an object; it is written as the unit's id.
    static void withUnits(const Request& req, Json& lines) {
        // Ids are gathered first so that one `UnitCards::load` serves the whole list.
        std::vector<long long> ids;
        for (auto& l : lines)
            if (l["inventory"].is_number_integer()) ids.push_back(l["inventory"].get<long long>());
        auto cards = UnitCards::load(req, ids);
        for (auto& l : lines)
            if (l["inventory"].is_number_integer()) {
                long long id = l["inventory"].get<long long>();
                // A unit with no card is still shown as an object, {"id": id}.
                l["inventory"] = cards.count(id) ? cards[id] : Json{{"id", id}};
            }
    }

    const ResourceEngine& engine_;
    ResourceDecl decl_;
};

// --- service lines and discount rows ------------------------------------------

// A row points at lines of its own order only (a line of another order would
// take the row with it when deleted) and at staff of its own company.
void checkOrderReferences(Request& req, const std::string& table, const Json& values, long long id,
                          FieldErrors& errors) {
    // A row may reference a line or service line of its own order only, and a worker who has a
    // membership in the caller's tenant.
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    Json orderId = values.value("order_id", Json(nullptr));
    // For a saved row, the stored order wins over any `order_id` in the values.
    if (id) {
        auto r = conn.query("SELECT order_id FROM " + table + " WHERE id = ? AND tenant_id = ?", {id, tenantId});
        if (!r.empty()) orderId = r.scalar();
    }
    struct Line {
        const char *column, *field, *table;
    };
    for (const auto& l : {Line{"order_item_id", "request_inventory", "order_items"},
                          Line{"order_service_id", "request_service", "order_services"}}) {
        // A reference that is absent or null is skipped. So is a field that already has an error,
        // which keeps each field to one message.
        if (!values.contains(l.column) || values[l.column].is_null() || errors.has(l.field)) continue;
        if (conn.query(std::string("SELECT 1 FROM ") + l.table + " WHERE id = ? AND order_id = ? AND tenant_id = ?",
                       {values[l.column], orderId, tenantId})
                .empty())
            errors.add(l.field, Text{"invalid_pk", {values[l.column].dump()}});
    }
    if (values.contains("worker_id") && !values["worker_id"].is_null() &&
        conn.query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ?", {tenantId, values["worker_id"]})
            .empty())
        errors.add("worker", Text{"invalid_pk", {values["worker_id"].dump()}});
}

// A sub-resource of orders whose every write changes the order's totals.
class ChildRoutes {
public:
    // Adjusts a body before its values are read and checks the rights it needs;
    // `id` is the saved row (0 for a new one), whose delete is checked with an empty body.
    using Prepare = std::function<void(const Request&, Json& body, long long id)>;

    ChildRoutes(const ResourceEngine& engine, ResourceDecl decl, std::string uri, Prepare prepare = {})
        : engine_(engine), decl_(std::move(decl)), uri_(std::move(uri)), prepare_(std::move(prepare)) {
        // The declaration's own validator runs first, then the reference checks, on the same error
        // list.
        decl_.validate = [own = decl_.validate, table = decl_.table](Request& req, Json& values, bool creating,
                                                                     long long id, FieldErrors& errors) {
            if (own) own(req, values, creating, id, errors);
            checkOrderReferences(req, table, values, id, errors);
        };
    }

    // A repeated create with a `key` already saved on the order returns that row.
    Json create(Request& req) const {
        requirePermission(req, decl_.addPerm);
        Json body = req.jsonBody();
        // The hook runs before the transaction starts, so a missing right fails before any query
        // of the write.
        if (prepare_) prepare_(req, body, 0);
        OrderWrite write(req);
        write.order(orderIdOf(body, nullptr));
        Request one = withBody(req, body);
        FieldErrors errors;
        Json values = engine_.collectValues(one, decl_, true, 0, errors);
        long long id = 0;
        // A key already saved on the order returns that row unchanged, without writing the new
        // values. The totals are still recomputed.
        if (values.contains("client_key") && !values["client_key"].is_null()) {
            auto r = req.conn().query("SELECT id FROM " + decl_.table + " WHERE order_id = ? AND client_key = ? AND tenant_id = ?",
                                      {values["order_id"], values["client_key"], req.caller.tenantId});
            if (!r.empty()) id = db::asInt(r.scalar());
        }
        if (!id) id = engine_.insert(req, decl_, values);
        write.commit();
        return engine_.read(req, decl_, id);
    }

    Json update(Request& req) const {
        requirePermission(req, decl_.changePerm);
        const long long id = req.idParam();
        Json body = req.jsonBody();
        if (prepare_) prepare_(req, body, id);
        OrderWrite write(req);
        const long long orderId = parentOf(req, decl_.table, id);
        write.order(orderId);
        // A "request" that is present must name the row's current order. A value that is not
        // numeric throws a 400 from the parser.
        if (body.contains("request") && orderIdOf(body, nullptr) != orderId)
            throw ApiError(400, {{"request", {Text{"line_moved", {}}}}});
        // The order and the key are never rewritten on update.
        body.erase("request");
        body.erase("key");
        Request one = withBody(req, body);
        FieldErrors errors;
        Json values = engine_.collectValues(one, decl_, false, id, errors);
        engine_.write(req, decl_, id, values);
        write.commit();
        return engine_.read(req, decl_, id);
    }

    void remove(Request& req) const {
        requirePermission(req, decl_.deletePerm);
        OrderWrite write(req);
        write.order(parentOf(req, decl_.table, req.idParam()));
        // The hook runs with an empty body after the order check, so it can only check rights
        // against the saved row. In `prepareDiscount`, the type then stays -1 and no amount keys
        // are present.
        if (prepare_) {
            Json none = Json::object();
            prepare_(req, none, req.idParam());
        }
        req.conn().query("DELETE FROM " + decl_.table + " WHERE id = ? AND tenant_id = ?",
                         {req.idParam(), req.caller.tenantId});
        write.commit();
    }

    void mount(http::Router& router) const {
        const std::string base = "/" + uri_ + "/";
        router.add("GET", base, Access::Tenant, [this](Request& req) { return Response::json(engine_.list(req, decl_)); });
        router.add("POST", base, Access::Tenant, [this](Request& req) { return Response::json(create(req), 201); });
        router.add("GET", base + "{id}/", Access::Tenant, [this](Request& req) {
            requirePermission(req, decl_.viewPerm);
            return Response::json(engine_.read(req, decl_, req.idParam()));
        });
        auto patch = [this](Request& req) { return Response::json(update(req)); };
        router.add("PATCH", base + "{id}/", Access::Tenant, patch);
        router.add("PUT", base + "{id}/", Access::Tenant, patch);
        router.add("DELETE", base + "{id}/", Access::Tenant, [this](Request& req) {
            remove(req);
            return Response::empty(204);
        });
    }

private:
    const ResourceEngine& engine_;
    ResourceDecl decl_;
    std::string uri_;
    Prepare prepare_;
};

void requireDiscountRight(const Request& req, int type) {
    // Any other type number, including -1, needs no extra right here.
    if (type == static_cast<int>(DiscountRowType::Discount)) requirePermission(req, "discount_default");
    if (type == static_cast<int>(DiscountRowType::Manual)) requirePermission(req, "discount_manual");
}

// The rows editor writes the destination as the tab's name; rule rows need
// `discount_default`, hand-typed amounts `discount_manual`, both to add, change
// or remove such a row (a saved row by its own type and by the type it becomes).
void prepareDiscount(const Request& req, Json& body, long long id) {
    const bool creating = id == 0;
    if (body.contains("destination") && body["destination"].is_string()) {
        // Known tab names map to numbers. Other strings and other values are left as they are.
        static const std::map<std::string, int> names = {{"request", 0}, {"inventory", 1}, {"service", 2}};
        auto it = names.find(body["destination"].get<std::string>());
        if (it != names.end()) body["destination"] = it->second;
    }
    if (!creating) {
        auto saved = req.conn().query("SELECT type FROM order_discounts WHERE id = ? AND tenant_id = ?",
                                      {id, req.caller.tenantId});
        if (!saved.empty()) requireDiscountRight(req, static_cast<int>(db::asInt(saved.scalar())));
    }
    int type = -1;
    // A `type` that is not an integer counts as -1, which needs no right. A new row with no `type`
    // counts as a rule discount.
    if (body.contains("type")) type = body["type"].is_number_integer() ? body["type"].get<int>() : -1;
    else if (creating) type = static_cast<int>(DiscountRowType::Discount);
    requireDiscountRight(req, type);
    // Changing either amount of a saved row needs `discount_manual`, whatever the row's type.
    if (!creating && (body.contains("discount_amount") || body.contains("scheduled_amount")))
        requirePermission(req, "discount_manual");
    // The creator is set from the caller on create and can never be changed by an update.
    if (creating) body["created_by"] = req.caller.userId;
    else body.erase("created_by");
}

}  // namespace

void registerOrderLineRoutes(http::Router& router, const app::Services& services) {
    // The route objects are static because the mounted lambdas capture `this` and must outlive
    // this call.
    static const ItemRoutes items(services.engine);
    items.mount(router);
    static const ChildRoutes serviceLines(services.engine, orderServiceDecl(), "v1/crm/requests/services");
    serviceLines.mount(router);
    static const ChildRoutes discounts(services.engine, orderDiscountDecl(), "v1/crm/requests/discounts", prepareDiscount);
    discounts.mount(router);
}

}  // namespace tovu::orders
