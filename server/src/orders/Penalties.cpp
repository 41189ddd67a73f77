/*
 * Serves order penalties over HTTP and keeps their money in step with the order. Create and update
 * collect fields through the resource engine, lock and check the order, write the penalty row, lay
 * it over schedule days with spreadOverDays, and then call Penalties::charge, all in one
 * transaction. Delete refuses a penalty that has any paid day. charge sums the order's penalties
 * into orders.penalty_amount and each line's penalty_amount, then recomputes the order's totals.
 * Listing attaches each penalty's days through addSchedules in one batched query.
 */
#include "orders/Penalties.h"

#include <map>

#include "db/Transaction.h"
#include "orders/MoneyInput.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderTotals.h"
#include "orders/PaymentSchedule.h"
#include "orders/PenaltySpread.h"
#include "resources/RouteNames.h"

namespace tovu::orders {

using namespace routing;
using pricing::Decimal;

namespace {

// Builds the placeholder list for an IN clause and appends each record's id to params in the same
// order; three records give "?, ?, ?".
std::string marksFor(const Json& records, std::vector<Json>& params) {
    std::string marks;
    for (const auto& r : records) {
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(r["id"]);
    }
    return marks;
}

// Every record of one answer gets its schedule days in one query.
void addSchedules(const Request& req, Json& records) {
    if (records.empty()) return;
    // The tenant id goes first, matching the `?` that comes before the IN list.
    std::vector<Json> params{req.caller.tenantId};
    const std::string marks = marksFor(records, params);
    // Days are grouped by penalty id; the query's order by date, then id, keeps each group
    // ascending.
    std::map<long long, Json> days;
    for (auto& r : req.conn()
                       .query("SELECT request_penalty_id, id, date, amount, amount_transaction FROM payment_schedule_days "
                              "WHERE tenant_id = ? AND request_penalty_id IN (" + marks + ") ORDER BY date, id",
                              params)
                       .rows)
        days[db::asInt(r[0])].push_back({{"id", db::asInt(r[1])},
                                         {"date", db::asText(r[2])},
                                         {"amount", decimalOf(r[3]).toString(2)},
                                         {"amount_transaction", decimalOf(r[4]).toString(2)}});
    for (auto& rec : records) {
        const long long id = rec["id"].get<long long>();
        // A penalty with no days gets an empty array, so every record has the key.
        rec["schedules"] = days.count(id) ? days[id] : Json::array();
    }
}

const ResourceDecl& penaltyDecl() {
    static const ResourceDecl decl = [] {
        auto s = ResourceDecl::on("order_penalties");
        s.fields = {
            resources::idField(),
            {.name = "request", .type = FieldType::Integer, .column = "t.order_id", .writeColumn = "order_id",
             .required = true, .nullable = false, .references = "orders"},
            {.name = "request_inventory", .type = FieldType::Integer, .column = "t.order_item_id",
             .writeColumn = "order_item_id", .references = "order_items"},
            {.name = "amount", .type = FieldType::Decimal, .writeColumn = "amount", .required = true, .nullable = false},
            {.name = "reason", .type = FieldType::Text, .writeColumn = "reason", .nullable = false, .maxLength = 2000,
             .defaultValue = ""},
            {.name = "automatic", .type = FieldType::Bool, .nullable = false},
            {.name = "created_by", .type = FieldType::Integer},
            resources::createdAtField(),
        };
        s.defaultOrdering = "id";
        s.plainListWithoutPage = true;
        s.viewPerm = "view_orderrequest";
        // Adding, changing and deleting share one permission name.
        s.addPerm = s.changePerm = s.deletePerm = "request_penalties";
        // Runs once over all the records of an answer, not once per record.
        s.presentAll = addSchedules;
        return s;
    }();
    return decl;
}

// One stored day of a penalty: its row id, its share of the penalty and the amount paid toward it
// (amount_transaction).
struct ScheduleRow {
    long long id;
    Decimal amount, paid;
};

// Keyed by the date text, so iterating the map goes in date order.
std::map<std::string, ScheduleRow> rowsOf(db::Connection& conn, long long tenantId, long long penaltyId) {
    std::map<std::string, ScheduleRow> out;
    for (auto& r : conn.query("SELECT date, id, amount, amount_transaction FROM payment_schedule_days "
                              "WHERE tenant_id = ? AND request_penalty_id = ?",
                              {tenantId, penaltyId})
                       .rows)
        out[db::asText(r[0])] = {db::asInt(r[1]), decimalOf(r[2]), decimalOf(r[3])};
    return out;
}

// The days asked for in the body: a list of `date` with an optional `amount`.
std::optional<std::vector<PenaltySpread::Asked>> askedDays(const Json& body) {
    // A missing or null `schedules` gives nullopt, which means keeping the days the penalty has;
    // an empty array instead means no days.
    if (!body.contains("schedules") || body["schedules"].is_null()) return std::nullopt;
    if (!body["schedules"].is_array()) throw ApiError::field("schedules", Text{"invalid_list", {}});
    std::vector<PenaltySpread::Asked> out;
    // The count is checked before any entry is parsed, so a list longer than kMaxDays (3650) is
    // rejected at once.
    if (body["schedules"].size() > static_cast<size_t>(PaymentSchedule::kMaxDays))
        throw ApiError::field("schedules", Text{"too_many_items", {std::to_string(PaymentSchedule::kMaxDays)}});
    // As large as an amount may be stored (16 whole digits).
    const Decimal largest = Decimal::fromInteger(9999999999999999);
    for (const auto& d : body["schedules"]) {
        if (!d.is_object() || !d.contains("date") || !d["date"].is_string())
            throw ApiError::field("schedules", Text{"required", {}});
        PenaltySpread::Asked a{d["date"].get<std::string>(), std::nullopt};
        if (d.contains("amount") && !d["amount"].is_null()) {
            // A string must parse as a decimal and a number is taken as it is; any other type,
            // such as a bool, fails.
            if (!(d["amount"].is_string() || d["amount"].is_number()) ||
                (d["amount"].is_string() && !Decimal::parse(d["amount"].get<std::string>())))
                throw ApiError::field("schedules", Text{"invalid_number", {}});
            // Rounded to two places before the limit check, so the check sees the value that will
            // be stored.
            a.amount = decimalOf(d["amount"]).roundedTo(2);
            // Sixteen nines is the bound: 9999999999999999 passes and 10000000000000000 fails.
            if (*a.amount > largest) throw ApiError::field("schedules", Text{"max_whole_digits", {"16"}});
        }
        out.push_back(a);
    }
    return out;
}

// Lays the penalty over the days asked (or, when only its amount changed, over the days it
// already has, in date order). Days of the order's schedule only; paid days stay as they are.
void spreadOverDays(Request& req, long long orderId, long long penaltyId, Decimal amount,
                    std::optional<std::vector<PenaltySpread::Asked>> asked) {
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    const auto rows = rowsOf(conn, tenantId, penaltyId);
    bool paidDays = false;
    // True when any existing day has money paid toward it; this keeps an empty list from deleting
    // all days below.
    for (const auto& [date, row] : rows) paidDays = paidDays || row.paid > Decimal();
    // With no `schedules` in the body, the new amount is spread again over the dates the penalty
    // already has; a penalty without days stays owed order-wide.
    if (!asked) {
        if (rows.empty()) return;
        asked.emplace();
        for (const auto& [date, row] : rows) asked->push_back({date, std::nullopt});
    } else if (asked->empty() && !paidDays) {
        // No days: the penalty is owed with the order as a whole.
        conn.query("DELETE FROM payment_schedule_days WHERE tenant_id = ? AND request_penalty_id = ?", {tenantId, penaltyId});
        // All days are gone, and the caller's charge() then accounts for the penalty on the order
        // alone.
        return;
    }
    // An empty list reaches this point only when some day is paid; it then skips these checks and
    // goes to PenaltySpread with the stored days.
    if (!asked->empty()) {
        auto type = conn.query("SELECT type FROM orders WHERE id = ? AND tenant_id = ?", {orderId, tenantId});
        // Days are allowed only on orders of type Day.
        if (db::asInt(type.scalar()) != static_cast<int>(RentType::Day))
            throw ApiError::field("schedules", Text{"order_not_daily", {}});
        // Each date must have one of the order's own rent rows (request_penalty_id NULL), which
        // makes it a date of the order's schedule; this runs one query per date.
        for (const auto& a : *asked)
            if (conn.query("SELECT 1 FROM payment_schedule_days WHERE tenant_id = ? AND order_id = ? AND date = ? "
                           "AND request_penalty_id IS NULL",
                           {tenantId, orderId, a.date})
                    .empty())
                throw ApiError::field("schedules", Text{"date_outside_schedule", {a.date}});
    }
    // Stored shares and payments go to PenaltySpread, so the spread can take into account what is
    // already paid.
    std::map<std::string, PenaltySpread::Stored> stored;
    for (const auto& [date, row] : rows) stored[date] = {row.amount, row.paid};
    const auto days = PenaltySpread::spread(amount, *asked, stored);
    // The spread result becomes a map so it can be looked up by date.
    std::map<std::string, Decimal> wanted(days.begin(), days.end());
    // Existing days that the spread did not return are deleted.
    for (const auto& [date, row] : rows)
        if (!wanted.count(date)) conn.query("DELETE FROM payment_schedule_days WHERE id = ?", {row.id});
    // New dates are inserted with their amount only; changed amounts are updated; equal ones are
    // not written.
    for (const auto& [date, a] : wanted) {
        const auto found = rows.find(date);
        if (found == rows.end())
            conn.query("INSERT INTO payment_schedule_days (tenant_id, order_id, date, amount, request_penalty_id) "
                       "VALUES (?, ?, ?, ?, ?)",
                       {tenantId, orderId, date, a.toString(2), penaltyId});
        else if (found->second.amount != a)
            conn.query("UPDATE payment_schedule_days SET amount = ? WHERE id = ?", {a.toString(2), found->second.id});
    }
}

// A line penalty names a line of its own order.
void checkLine(Request& req, const Json& values, long long orderId) {
    // No line named (missing or null) means an order-level penalty, so there is nothing to check.
    if (!values.contains("order_item_id") || values["order_item_id"].is_null()) return;
    // The line must belong to this same order and tenant; a line of another order is refused.
    if (req.conn()
            .query("SELECT 1 FROM order_items WHERE id = ? AND order_id = ? AND tenant_id = ?",
                   {values["order_item_id"], orderId, req.caller.tenantId})
            .empty())
        throw ApiError::field("request_inventory", Text{"line_of_other_order", {}});
}

// Only an amount that is present is checked; zero is allowed and negatives are refused.
void checkAmount(const Json& values) {
    if (values.contains("amount") && decimalOf(values["amount"]) < Decimal())
        throw ApiError::field("amount", Text{"min_value", {"0"}});
}

Json createPenalty(Request& req, const ResourceEngine& engine) {
    const ResourceDecl& decl = penaltyDecl();
    requirePermission(req, decl.addPerm);
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const Json body = req.jsonBody();
    FieldErrors errors;
    // Values are keyed by write column (order_id, order_item_id), which the checks below read.
    Json values = engine.collectValues(req, decl, true, 0, errors);
    const auto head = OrderHead::load(req, db::asInt(values["order_id"]), true);
    head.requireEditable(req);
    checkLine(req, values, head.id);
    checkAmount(values);
    // The author is always the caller, whatever the body says.
    values["created_by"] = req.caller.userId;
    const long long id = engine.insert(req, decl, values);
    // Spread after the insert, so the new penalty id can be stored on its days.
    spreadOverDays(req, head.id, id, decimalOf(values["amount"]), askedDays(body));
    // Charged last, so the order's penalty sum and totals include this penalty.
    Penalties::charge(conn, req.caller.tenantId, head.id);
    tx.commit();
    return engine.read(req, decl, id);
}

// The penalty of the caller's tenant with its order locked for the change.
OrderHead lockedOrderOf(Request& req, long long penaltyId) {
    auto r = req.conn().query("SELECT order_id FROM order_penalties WHERE id = ? AND tenant_id = ?",
                              {penaltyId, req.caller.tenantId});
    if (r.empty()) throw ApiError(404, Text{"not_found", {}}, "not_found");
    auto head = OrderHead::load(req, db::asInt(r.scalar()), true);
    head.requireEditable(req);
    return head;
}

Json updatePenalty(Request& req, const ResourceEngine& engine) {
    const ResourceDecl& decl = penaltyDecl();
    requirePermission(req, decl.changePerm);
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const long long id = req.idParam();
    // The order is locked and checked before any field is read or written.
    const auto head = lockedOrderOf(req, id);
    const Json body = req.jsonBody();
    FieldErrors errors;
    Json values = engine.collectValues(req, decl, false, id, errors);
    // A penalty cannot move to another order; sending the order it already has is accepted and
    // then dropped.
    if (values.contains("order_id") && db::asInt(values["order_id"]) != head.id)
        throw ApiError::field("request", Text{"line_moved", {}});
    // Erased so that the write never touches order_id.
    values.erase("order_id");
    checkLine(req, values, head.id);
    checkAmount(values);
    engine.write(req, decl, id, values);
    // Read back after the write because the body may leave out the amount; the stored value is the
    // one that is spread.
    const Decimal amount = decimalOf(conn.query("SELECT amount FROM order_penalties WHERE id = ?", {id}).scalar());
    spreadOverDays(req, head.id, id, amount, askedDays(body));
    Penalties::charge(conn, req.caller.tenantId, head.id);
    tx.commit();
    return engine.read(req, decl, id);
}

// Money paid toward a penalty's days stays with them: a paid penalty is lowered, not deleted.
void deletePenalty(Request& req) {
    requirePermission(req, penaltyDecl().deletePerm);
    auto& conn = req.conn();
    db::Transaction tx(conn);
    const long long id = req.idParam();
    const auto head = lockedOrderOf(req, id);
    // A single paid day blocks the whole deletion, and nothing is removed.
    for (const auto& [date, row] : rowsOf(conn, req.caller.tenantId, id))
        if (row.paid > Decimal()) throw ApiError(400, Text{"penalty_paid", {}}, "penalty_paid");
    // The penalty's days are deleted first, then the penalty itself.
    conn.query("DELETE FROM payment_schedule_days WHERE tenant_id = ? AND request_penalty_id = ?", {req.caller.tenantId, id});
    conn.query("DELETE FROM order_penalties WHERE id = ? AND tenant_id = ?", {id, req.caller.tenantId});
    Penalties::charge(conn, req.caller.tenantId, head.id);
    tx.commit();
}

}  // namespace

void Penalties::charge(db::Connection& conn, long long tenantId, long long orderId) {
    Decimal total;
    std::map<long long, Decimal> lines;
    // Every line of the order starts at zero, so a line that lost its last penalty is reset rather
    // than keeping an old sum.
    for (auto& r : conn.query("SELECT id FROM order_items WHERE order_id = ? AND tenant_id = ?", {orderId, tenantId}).rows)
        lines[db::asInt(r[0])] = Decimal();
    for (auto& r : conn.query("SELECT amount, order_item_id FROM order_penalties WHERE order_id = ? AND tenant_id = ?",
                              {orderId, tenantId})
                       .rows) {
        const Decimal a = decimalOf(r[0]);
        total += a;
        // Order-level penalties (with no line) count only toward the order's total.
        if (!r[1].is_null()) lines[db::asInt(r[1])] += a;
    }
    conn.query("UPDATE orders SET penalty_amount = ? WHERE id = ? AND tenant_id = ?", {total.toString(2), orderId, tenantId});
    for (const auto& [line, a] : lines)
        conn.query("UPDATE order_items SET penalty_amount = ? WHERE id = ? AND tenant_id = ?", {a.toString(2), line, tenantId});
    // Totals are recomputed after both penalty sums are written, so they use the new values.
    OrderTotals::recompute(conn, tenantId, orderId);
}

void Penalties::mount(http::Router& router, const app::Services& services) {
    const ResourceEngine& engine = services.engine;
    const std::string base = "/v1/crm/requests/penalties/";
    router.add("GET", base, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, penaltyDecl())); });
    router.add("GET", base + "{id}/", Access::Tenant, [&engine](Request& req) {
        // The read route checks the view right here before reading.
        requirePermission(req, penaltyDecl().viewPerm);
        return Response::json(engine.read(req, penaltyDecl(), req.idParam()));
    });
    router.add("POST", base, Access::Tenant,
               [&engine](Request& req) { return Response::json(createPenalty(req, engine), 201); });
    auto patch = [&engine](Request& req) { return Response::json(updatePenalty(req, engine)); };
    router.add("PATCH", base + "{id}/", Access::Tenant, patch);
    // PUT and PATCH run the same update.
    router.add("PUT", base + "{id}/", Access::Tenant, patch);
    router.add("DELETE", base + "{id}/", Access::Tenant, [](Request& req) {
        deletePenalty(req);
        // A successful delete answers 204 with no body.
        return Response::empty(204);
    });
}

}  // namespace tovu::orders
