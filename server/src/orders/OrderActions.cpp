/*
 * Applies one staff action (reserve, collect, issue, return or cancel) to an order. parse turns
 * the body into a Body holding the kind, distinct line ids and a canonical moment. apply locks the
 * order head, loads its lines, the lines collected so far and the tenant settings, and gathers
 * them into a Context. checkStatus, checkLines and, for issues, checkClashes refuse the request
 * before anything is written. perform then sets actual start or end on the named lines or on the
 * order, or sets the cancelled status, and records the action with its lines and moment. Totals,
 * status, client figures and an open pause are then derived again, and the transaction commits
 * only after every step has passed.
 */
#include "orders/OrderActions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/ActionRefusal.h"
#include "orders/BookingClashes.h"
#include "orders/OrderEnums.h"
#include "orders/OrderHead.h"
#include "orders/OrderHistory.h"
#include "orders/OrderProgress.h"
#include "orders/OrderTotals.h"
#include "orders/TenantSettings.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using http::Request;
using http::Text;
using Json = nlohmann::json;

namespace {

// The five actions this endpoint accepts; kindOf maps each to a status/action pair and
// recordedType maps each to one history type.
enum class Kind { Reserve, Collect, Issue, Return, Cancel };

struct Body {
    Kind kind = Kind::Reserve;
    std::vector<long long> lines;  // as given, without repeats
    std::string moment;            // canonical
};

// One order_items row as linesOf reads it; replaced means the row has an exchange_id. checkLines
// and checkClashes compare the date strings with the body's canonical moment by plain string
// order.
struct Line {
    long long id = 0;
    bool sold = false, replaced = false;
    Json inventory;
    std::string start, end, factStart, factEnd;  // empty when not set
    bool issued() const { return !factStart.empty(); }
    bool returned() const { return !factEnd.empty(); }
    // Out with the client: a rented unit issued and not back, not replaced.
    bool out() const { return !sold && !replaced && issued() && !returned(); }
    // Not touched yet: neither issued, returned nor replaced. Unlike out(), sold lines count here
    // too.
    bool open() const { return !replaced && !issued() && !returned(); }
};

// Accepts only JSON integers, so "5", 5.0 and true all give nullopt and are refused by the caller
// as invalid_integer.
std::optional<long long> integer(const Json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    return std::nullopt;
}

// Casts without checking the range; a stored number outside the enum matches no case, so among()
// and working() answer false for it.
OrderStatus statusOf(int s) { return static_cast<OrderStatus>(s); }

// Which action a body asks for: the action with the status the client sends with it;
// without an action the status alone names it.
Kind kindOf(const Request& req, const Json& body) {
    if (!body.contains("status") || body["status"].is_null())
        refuseActionField(req, "status", Text{"required", {}});
    auto status = integer(body["status"]);
    if (!status) refuseActionField(req, "status", Text{"invalid_integer", {}});
    std::optional<long long> action;
    if (body.contains("action") && !body["action"].is_null()) {
        action = integer(body["action"]);
        if (!action) refuseActionField(req, "action", Text{"invalid_integer", {}});
    }
    struct Pair {
        OrderStatus status;
        OrderActionType action;
        Kind kind;
    };
    // The first match wins. {status: 1} alone gives Reserve, and collecting needs {status: 1,
    // action: 5}. {status: 2, action: 0} matches no pair and is refused as action_unknown.
    static const Pair pairs[] = {
        {OrderStatus::Reserved, OrderActionType::Reservation, Kind::Reserve},
        {OrderStatus::Reserved, OrderActionType::Collect, Kind::Collect},
        {OrderStatus::InRent, OrderActionType::Issue, Kind::Issue},
        {OrderStatus::Completed, OrderActionType::Receivement, Kind::Return},
        {OrderStatus::Canceled, OrderActionType::Cancel, Kind::Cancel},
    };
    for (const auto& p : pairs)
        if (*status == asInt(p.status) && (!action || *action == static_cast<int>(p.action))) return p.kind;
    refuseAction(req, Text{"action_unknown", {}}, "action_unknown");
}

Body parse(const Request& req) {
    const Json body = req.jsonBody();
    Body out;
    out.kind = kindOf(req, body);
    // An absent or null list leaves lines empty. checkStatus reads that as the whole order for
    // issue and return, and refuses it for collect. Repeats are dropped and the first order is
    // kept, so [4, 4, 2] becomes [4, 2].
    if (body.contains("order_inventories") && !body["order_inventories"].is_null()) {
        const Json& list = body["order_inventories"];
        if (!list.is_array()) refuseActionField(req, "order_inventories", Text{"invalid_list", {}});
        for (const auto& v : list) {
            auto id = integer(v);
            if (!id) refuseActionField(req, "order_inventories", Text{"invalid_integer", {}});
            if (std::find(out.lines.begin(), out.lines.end(), *id) == out.lines.end()) out.lines.push_back(*id);
        }
    }
    // An absent, null or empty datetime means now. Any other string is made canonical in the
    // service zone, and a non-string such as a number is refused as invalid_datetime.
    const Json at = body.value("datetime", Json(nullptr));
    if (at.is_null() || (at.is_string() && at.get<std::string>().empty())) {
        out.moment = nowIso();
    } else {
        auto m = at.is_string() ? canonicalMoment(at.get<std::string>(), serviceZoneOffset()) : std::nullopt;
        if (!m) refuseActionField(req, "datetime", Text{"invalid_datetime", {}});
        out.moment = *m;
    }
    return out;
}

// SQL NULL becomes the empty string, which Line's predicates read as not set.
std::string text(const Json& v) { return v.is_null() ? std::string() : db::asText(v); }

// Scoped to the order and the tenant, so an id of another order is not found and checkLines
// refuses it as line_not_in_order.
std::map<long long, Line> linesOf(db::Connection& conn, long long tenantId, long long orderId) {
    std::map<long long, Line> out;
    for (auto& r : conn.query("SELECT id, type, inventory_id, start_at, end_at, exchange_id, fact_start_at, fact_end_at "
                              "FROM order_items WHERE order_id = ? AND tenant_id = ? ORDER BY id",
                              {orderId, tenantId})
                       .rows) {
        Line l;
        l.id = db::asInt(r[0]);
        l.sold = db::asInt(r[1]) == static_cast<int>(ItemKind::Sell);
        l.inventory = r[2];
        l.start = text(r[3]);
        l.end = text(r[4]);
        l.replaced = !r[5].is_null();
        l.factStart = text(r[6]);
        l.factEnd = text(r[7]);
        out[l.id] = l;
    }
    return out;
}

// Lines named by the order's collections so far.
std::set<long long> collected(db::Connection& conn, long long tenantId, long long orderId) {
    std::set<long long> out;
    for (auto& r : conn.query("SELECT items FROM order_actions WHERE order_id = ? AND tenant_id = ? AND type = ?",
                              {orderId, tenantId, static_cast<int>(OrderActionType::Collect)})
                       .rows) {
        // Parsed without exceptions: unreadable items text gives a value that is not an array and
        // is skipped, and non-integer entries are ignored. The result is the union over all
        // collections still in the history.
        auto items = Json::parse(db::asText(r[0]), nullptr, false);
        if (items.is_array())
            for (const auto& v : items)
                if (v.is_number_integer()) out.insert(v.get<long long>());
    }
    return out;
}

bool among(OrderStatus s, std::initializer_list<OrderStatus> list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Statuses in which the order's lines are still being handed out or taken back.
bool working(OrderStatus s) {
    return among(s, {OrderStatus::Request, OrderStatus::Reserved, OrderStatus::InRent, OrderStatus::Exceed,
                     OrderStatus::Debtor});
}

// Holds references to apply's locals, so it lives only during apply. hasServices is filled after
// construction.
struct Context {
    const Request& req;
    const OrderHead& head;
    const Body& body;
    const Json& settings;
    const std::map<long long, Line>& lines;
    const std::set<long long>& collectedLines;
    bool hasServices = false;
};

[[noreturn]] void notAllowed(const Context& c) {
    refuseAction(c.req, Text{"action_not_allowed", {}}, "action_not_allowed");
}

// The status rule of each action; lines are checked afterwards.
void checkStatus(const Context& c) {
    // anyOut and anyOpen look at every line of the order, not only the lines the body names.
    const auto s = statusOf(c.head.status);
    const bool anyOut = std::any_of(c.lines.begin(), c.lines.end(), [](const auto& l) { return l.second.out(); });
    const bool anyOpen = std::any_of(c.lines.begin(), c.lines.end(), [](const auto& l) { return l.second.open(); });
    const bool reservation = settingOn(c.settings, "reservation");
    switch (c.body.kind) {
        case Kind::Reserve:
            // Reserving is allowed only from Request and only when the tenant's reservation
            // setting is on.
            if (s != OrderStatus::Request) notAllowed(c);
            if (!reservation) refuseAction(c.req, Text{"reservation_off", {}}, "reservation_off");
            break;
        case Kind::Collect:
            // Collecting is allowed in any working status and always needs lines.
            if (!working(s)) notAllowed(c);
            if (c.body.lines.empty()) refuseAction(c.req, Text{"lines_required", {}}, "lines_required");
            break;
        case Kind::Issue:
            // Issuing with no lines issues the whole order. It needs no open line left, status
            // Reserved (or Request when reservation is off) and at least one service. For example,
            // reservation on with status Request gives action_not_allowed.
            if (c.body.lines.empty()) {
                // An order of services only is issued as a whole, once.
                if (anyOpen) refuseAction(c.req, Text{"lines_required", {}}, "lines_required");
                if (s != OrderStatus::Reserved && !(s == OrderStatus::Request && !reservation)) notAllowed(c);
                if (!c.hasServices) refuseAction(c.req, Text{"nothing_to_issue", {}}, "nothing_to_issue");
            } else if (reservation ? !among(s, {OrderStatus::Reserved, OrderStatus::InRent, OrderStatus::Exceed,
                                                OrderStatus::Debtor})
                                   : !working(s)) {
                notAllowed(c);
            }
            break;
        case Kind::Return:
            // Returning the whole order needs nothing out and status InRent or Exceed. A return
            // with lines also accepts Debtor.
            if (c.body.lines.empty()) {
                // Nothing out (services or goods only): the order itself comes back.
                if (anyOut) refuseAction(c.req, Text{"lines_required", {}}, "lines_required");
                if (!among(s, {OrderStatus::InRent, OrderStatus::Exceed})) notAllowed(c);
            } else if (!among(s, {OrderStatus::InRent, OrderStatus::Exceed, OrderStatus::Debtor})) {
                notAllowed(c);
            }
            break;
        case Kind::Cancel:
            // Debtor and Completed orders cannot be cancelled.
            if (!among(s, {OrderStatus::Request, OrderStatus::Reserved, OrderStatus::InRent, OrderStatus::Exceed}))
                notAllowed(c);
            // Units with the client stay accounted for until they are received.
            if (anyOut) refuseAction(c.req, Text{"units_out", {}}, "units_out");
            break;
    }
    // An archived order holds no units, so nothing more goes out on it; what is out may still come back.
    if (c.head.deleted && c.body.kind != Kind::Return && c.body.kind != Kind::Cancel)
        refuseAction(c.req, Text{"order_archived", {}}, "order_archived");
}

// The key is both the message text and the error code, with the line id as its parameter.
[[noreturn]] void refuseLine(const Context& c, const char* key, long long id) {
    refuseAction(c.req, Text{key, {std::to_string(id)}}, key);
}

// Lines are checked in body order and the first failure refuses the whole request. Every kind
// first checks that the line belongs to the order and is not replaced.
void checkLines(const Context& c) {
    const bool collection = settingOn(c.settings, "collection");
    for (long long id : c.body.lines) {
        auto it = c.lines.find(id);
        if (it == c.lines.end()) refuseLine(c, "line_not_in_order", id);
        const Line& l = it->second;
        if (l.replaced) refuseLine(c, "line_replaced", id);
        switch (c.body.kind) {
            case Kind::Collect:
                // A line can be collected once, and only before it is issued or returned.
                if (l.returned()) refuseLine(c, "line_returned", id);
                if (l.issued()) refuseLine(c, "line_issued", id);
                if (c.collectedLines.count(id)) refuseLine(c, "line_collected", id);
                break;
            case Kind::Issue:
                if (l.returned()) refuseLine(c, "line_returned", id);
                if (l.issued()) refuseLine(c, "line_issued", id);
                // With the tenant's collection setting on, only lines that are already collected
                // can be issued.
                if (collection && !c.collectedLines.count(id)) refuseLine(c, "line_not_collected", id);
                break;
            case Kind::Return:
                // Only rented lines come back, and only after their actual start. A moment earlier
                // than factStart is refused.
                if (l.sold) refuseLine(c, "line_sold", id);
                if (l.returned()) refuseLine(c, "line_returned", id);
                if (!l.issued()) refuseLine(c, "line_not_issued", id);
                if (c.body.moment < l.factStart) refuseLine(c, "return_before_issue", id);
                break;
            default:
                break;
        }
    }
}

// Units to hand out must be free from the issue until their planned end (or the
// issue, when that is later), as saving the lines requires.
void checkClashes(const Context& c) {
    // Sold lines and lines without a unit or planned dates are skipped. The window is widened to
    // include the issue: for planned 10:00–18:00, an issue at 09:00 checks 09:00–18:00 and an
    // issue at 20:00 checks 10:00–20:00.
    std::vector<BookingClashes::Booking> bookings;
    for (long long id : c.body.lines) {
        const Line& l = c.lines.at(id);
        if (l.sold || l.inventory.is_null() || l.start.empty() || l.end.empty()) continue;
        bookings.push_back({db::asInt(l.inventory), std::min(l.start, c.body.moment), std::max(l.end, c.body.moment)});
    }
    auto clashes = BookingClashes::find(c.req, c.head.id, bookings);
    // Any clash refuses the whole issue with the clash body.
    if (!clashes.empty()) throw BookingClashes::refusal(c.req, clashes);
}

// Ids come from the order's own rows, so they are safe to list in the SQL text.
std::string idList(const std::vector<long long>& ids) {
    // Comma-joined, so [3, 7] gives "3,7". An empty list gives "", and perform uses the list only
    // when lines are non-empty.
    std::string s;
    for (long long id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

// One history type per Kind. The final return is reached for no valid Kind.
OrderActionType recordedType(Kind k) {
    switch (k) {
        case Kind::Reserve: return OrderActionType::Reservation;
        case Kind::Collect: return OrderActionType::Collect;
        case Kind::Issue: return OrderActionType::Issue;
        case Kind::Return: return OrderActionType::Receivement;
        case Kind::Cancel: return OrderActionType::Cancel;
    }
    return OrderActionType::Reservation;
}

void perform(db::Connection& conn, long long tenantId, const Context& c) {
    const auto& b = c.body;
    // Binds moment, tenant and order in that order, matching the placeholders of the issue and
    // return statements.
    const std::vector<Json> scope{b.moment, tenantId, c.head.id};
    const std::string lines = " WHERE tenant_id = ? AND order_id = ? AND id IN (" + idList(b.lines) + ")";
    switch (b.kind) {
        case Kind::Issue:
            // COALESCE keeps an actual start already set, so issuing the whole order again does
            // not move it. A whole-order return overwrites the actual end.
            if (!b.lines.empty()) conn.query("UPDATE order_items SET fact_start_at = ?" + lines, scope);
            else
                conn.query("UPDATE orders SET rent_fact_start = COALESCE(rent_fact_start, ?) WHERE tenant_id = ? AND id = ?",
                           scope);
            break;
        case Kind::Return:
            if (!b.lines.empty()) conn.query("UPDATE order_items SET fact_end_at = ?" + lines, scope);
            else conn.query("UPDATE orders SET rent_fact_end = ? WHERE tenant_id = ? AND id = ?", scope);
            break;
        // Only cancellation sets the status here; for every other kind OrderProgress::settle
        // derives it. Reserve and Collect change no rows and only enter the history.
        case Kind::Cancel:
            conn.query("UPDATE orders SET status = ? WHERE tenant_id = ? AND id = ?",
                       {asInt(OrderStatus::Canceled), tenantId, c.head.id});
            break;
        default:
            break;
    }
    // Only the cancellation names no lines: it concerns the whole order.
    const long long action = OrderHistory::record(conn, tenantId, c.head.id, recordedType(b.kind), c.req.caller.userId,
                                                  b.kind == Kind::Cancel ? std::vector<long long>{} : b.lines);
    // The history shows when the action happened, which the user may have entered.
    conn.query("UPDATE order_actions SET created_at = ? WHERE id = ? AND tenant_id = ?", {b.moment, action, tenantId});
}

// Only an order out can be paused: once it is back (or cancelled) its running pause ends
// with the action, and never before it began.
void endPauseOnceBack(db::Connection& conn, long long tenantId, long long orderId, const std::string& moment) {
    // Re-read after settle, because settle may have changed the status. An order still InRent or
    // Exceed keeps its pause running.
    const auto status = statusOf(static_cast<int>(
        db::asInt(conn.query("SELECT status FROM orders WHERE id = ? AND tenant_id = ?", {orderId, tenantId}).scalar())));
    if (status == OrderStatus::InRent || status == OrderStatus::Exceed) return;
    // An end before the pause's start is clamped: a pause from 15:00 with an action at 14:00 gets
    // end 15:00.
    conn.query("UPDATE order_pauses SET end_at = CASE WHEN start_at > ? THEN start_at ELSE ? END "
               "WHERE order_id = ? AND tenant_id = ? AND end_at IS NULL",
               {moment, moment, orderId, tenantId});
}

}  // namespace

void OrderActions::apply(const Request& req, long long orderId) {
    // The permission is checked before the transaction and before the order is read.
    resources::requirePermission(req, "change_orderrequest");
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    // A refusal thrown before commit leaves the transaction uncommitted, so nothing written so far
    // is kept.
    db::Transaction tx(conn);
    // Locked first: a second identical request waits here and then finds the lines moved.
    const auto head = OrderHead::load(req, orderId, true);
    const Body body = parse(req);
    const Json settings = tenantSettings(conn, tenantId);
    const auto lines = linesOf(conn, tenantId, head.id);
    const auto collectedLines = collected(conn, tenantId, head.id);
    Context c{req, head, body, settings, lines, collectedLines};
    // Decides whether a whole-order issue has anything to hand out (see checkStatus).
    c.hasServices = !conn.query("SELECT 1 FROM order_services WHERE order_id = ? AND tenant_id = ? LIMIT 1",
                                {head.id, tenantId})
                         .empty();
    checkStatus(c);
    checkLines(c);
    // Only issuing puts units out, so only issuing runs the clash check.
    if (body.kind == Kind::Issue) checkClashes(c);
    perform(conn, tenantId, c);
    // Returned lines are priced up to their return; the status follows the lines and the payments.
    OrderTotals::recompute(conn, tenantId, head.id);
    OrderProgress::settle(conn, tenantId, head.id);
    OrderTotals::refreshClient(conn, tenantId, head.id);
    // Runs after settle, so it reads the status the action produced.
    endPauseOnceBack(conn, tenantId, head.id, body.moment);
    tx.commit();
}

}  // namespace tovu::orders
