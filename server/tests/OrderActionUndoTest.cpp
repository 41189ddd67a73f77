// Taking back an action of an order's history: what each kind restores, and
// the actions, orders and callers that are refused.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "orders/OrderProgress.h"
#include "orders/OrderTotals.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// Codes of the stored action types, as written to order_actions.type and as the history reports
// them.
enum Type { Reservation = 0, Issue = 1, Return = 2, Cancel = 3, Archive = 4, Collect = 5, Creation = 6,
            DeliveryPickup = 7, DeliveryIssue = 8 };

// A three-day period: at 1000 a day one line costs 3000, so two lines come to 6000.
const std::string kStart = "2031-08-01T10:00:00Z", kEnd = "2031-08-04T10:00:00Z";

std::string actionPath(long long order, long long action) {
    return kOrders + std::to_string(order) + "/action/" + std::to_string(action) + "/";
}

json history(const Session& s, long long order) { return s.get(kOrders + std::to_string(order) + "/action/").json(); }

// The history comes newest first, so the first match is the latest action of that type. Finding
// none throws, which fails the test.
long long lastAction(const Session& s, long long order, int type) {
    for (const auto& a : history(s, order))  // newest first
        if (a["type"] == type) return a["id"];
    throw std::runtime_error("no action of type " + std::to_string(type));
}

// An order of one client with `count` lines of 1000 a day over three days.
struct Scene {
    long long order = 0, client = 0;
    std::vector<long long> lines;
};

// The static counter gives each client a distinct phone within the process; the first call yields
// +77761001001. Only the first line receives requestedStatus, and 0 leaves it out.
Scene scene(const Session& s, int count, int requestedStatus = 0, const std::string& price = "1000") {
    Scene sc;
    static int n = 0;
    auto client = s.post("/v1/crm/clients/", {{"name", "Клиент"}, {"phone", "+7776100" + std::to_string(1000 + ++n)}});
    if (client.status != 201) throw std::runtime_error(client.body);
    sc.client = client.json()["id"];
    sc.order = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}, {"client", sc.client}});
    for (int i = 0; i < count; ++i) {
        auto body = line(sc.order, freshUnit(s), price);
        // A line created with request_status 1 or 2 records a Reservation or an Issue by itself;
        // the first cases below rely on this.
        if (i == 0 && requestedStatus) body["request_status"] = requestedStatus;
        auto r = s.post(kLines, body);
        if (r.status != 201) throw std::runtime_error(r.body);
        sc.lines.push_back(r.json()["id"]);
    }
    return sc;
}

// What an issue, return or collection leaves behind: the lines' moments and the
// action naming them (`items` as stored; null: the lines given), then the
// order's totals and status as the service derives them.
void act(const Session& s, const Scene& sc, int type, const std::vector<long long>& lines, const std::string& at,
         const json& items = nullptr) {
    // Writes the action straight into the database instead of posting it, so the test chooses the
    // moments and the stored items list, an empty one included.
    auto conn = TestService::instance().connect();
    // Only an issue or a return stamps the lines. A collection leaves them as they are and is only
    // recorded as an action.
    const char* moment = type == Issue ? "fact_start_at" : type == Return ? "fact_end_at" : nullptr;
    for (long long id : lines)
        if (moment) conn->query(std::string("UPDATE order_items SET ") + moment + " = ? WHERE id = ?", {at, id});
    // A null items argument stores the given line ids; an empty array stores [], an issue naming
    // no lines.
    conn->query("INSERT INTO order_actions (tenant_id, order_id, type, items) VALUES (?, ?, ?, ?)",
                {s.tenantId, sc.order, type, (items.is_null() ? json(lines) : items).dump()});
    // COALESCE keeps the first issue's moment as the order's actual start when a later issue
    // follows.
    if (type == Issue)
        conn->query("UPDATE orders SET rent_fact_start = COALESCE(rent_fact_start, ?) WHERE id = ?", {at, sc.order});
    // Totals are recomputed before settle runs, so the derived status reflects what is owed: a
    // full return lands on 5 when unpaid and on 4 at price 0. The client's figures are refreshed
    // last.
    tovu::orders::OrderTotals::recompute(*conn, s.tenantId, sc.order);
    tovu::orders::OrderProgress::settle(*conn, s.tenantId, sc.order);
    tovu::orders::OrderTotals::refreshClient(*conn, s.tenantId, sc.order);
}

json client(const Session& s, long long id) { return s.get("/v1/crm/clients/" + std::to_string(id) + "/").json(); }

}  // namespace

TEST(OrderActionUndo, EachKindOfActionIsTakenBack) {
    auto s = emptyTenant();
    const std::string issued = "2031-08-01T10:00:00.000Z", returned = "2031-08-02T10:00:00.000Z";
    // Done to the order in turn: an action over some of its lines (by index), at a moment.
    struct Step {
        int type;
        std::vector<size_t> lines;
        std::string at;
        bool withoutLines = false;  // recorded as older versions did, naming no lines
    };
    struct Case {
        std::string name;
        int lines, requestedStatus;  // a status the first line asks for when it is created
        std::string price;
        std::vector<Step> steps;
        int undo;  // the newest action of this type is deleted
        int statusBefore, statusAfter;
        std::vector<bool> outAfter;  // per line: still has its actual start
        bool factStartAfter;         // the order's actual start
    };
    // Undoing an issue brings the order back to its booking (1) if one came first, otherwise to 0.
    // Undoing the newer of two issues keeps the first line out and the order's actual start.
    // Undoing any return puts the order back at 2 with every line out. An issue stored with no
    // lines is taken back for all of them.
    const Case cases[] = {
        {"a new order rented out at once", 1, 2, "1000", {}, Issue, 2, 0, {false}, false},
        {"a booking", 1, 1, "1000", {}, Reservation, 1, 0, {false}, false},
        {"an issue after a booking", 2, 1, "1000", {{Issue, {0, 1}, issued}}, Issue, 2, 1, {false, false}, false},
        {"a second issue", 2, 0, "1000", {{Issue, {0}, issued}, {Issue, {1}, returned}}, Issue, 2, 2, {true, false}, true},
        {"a partial return", 2, 0, "1000", {{Issue, {0, 1}, issued}, {Return, {0}, returned}}, Return, 2, 2,
         {true, true}, true},
        {"the return of everything, unpaid", 2, 0, "1000", {{Issue, {0, 1}, issued}, {Return, {0, 1}, returned}},
         Return, 5, 2, {true, true}, true},
        {"the return of everything, nothing to pay", 1, 0, "0", {{Issue, {0}, issued}, {Return, {0}, returned}},
         Return, 4, 2, {true}, true},
        {"a collection", 1, 0, "1000", {{Collect, {0}, issued}}, Collect, 1, 0, {false}, false},
        {"a collection after a booking", 2, 1, "1000", {{Collect, {1}, issued}}, Collect, 1, 1, {false, false}, false},
        {"an issue recorded without its lines", 2, 0, "1000", {{Issue, {0, 1}, issued, true}}, Issue, 2, 0,
         {false, false}, false},
    };
    // Each case builds a fresh order and client in the same tenant.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene sc = scene(s, c.lines, c.requestedStatus, c.price);
        for (const auto& step : c.steps) {
            std::vector<long long> ids;
            for (size_t k : step.lines) ids.push_back(sc.lines[k]);
            // json() is null, so act stores the step's own lines; json::array() stores an empty
            // list instead.
            act(s, sc, step.type, ids, step.at, step.withoutLines ? json::array() : json());
        }
        auto before = order(s, sc.order);
        // The order must first be in the expected status, or the undo below would start from a
        // different point.
        ASSERT_EQ(before["status"], c.statusBefore);
        const long long action = lastAction(s, sc.order, c.undo);
        const size_t actions = history(s, sc.order).size();
        const json clientBefore = client(s, sc.client);

        auto r = s.del(actionPath(sc.order, action));
        ASSERT_EQ(r.status, 204) << r.body;

        auto after = order(s, sc.order);
        EXPECT_EQ(after["status"], c.statusAfter);
        EXPECT_EQ(after["rent_fact_start"].is_null(), !c.factStartAfter);
        // No case leaves an actual end on the order or on a line: undoing a return removes it, and
        // the other kinds never set it.
        EXPECT_TRUE(after["rent_fact_end"].is_null());
        auto lines = linesOf(s, sc.order);
        ASSERT_EQ(lines.size(), c.outAfter.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(!lines[i]["fact_start_at"].is_null(), c.outAfter[i]) << "line " << i;
            EXPECT_TRUE(lines[i]["fact_end_at"].is_null()) << "line " << i;
        }
        auto left = history(s, sc.order);
        // Exactly the deleted action leaves the history, and the order's own action list must
        // equal what is left.
        EXPECT_EQ(left.size(), actions - 1);
        for (const auto& a : left) EXPECT_NE(a["id"], action);
        EXPECT_EQ(after["actions"], left);

        // Two lines × 1000 × 3 days = 6000.00 when the return had left the order unpaid (5); at
        // price 0 (status 4) the figure stays 0.00.
        if (c.undo == Return) {
            // Lines out again are priced to their planned end; the client's figures follow.
            EXPECT_EQ(after["price_discount"], c.statusBefore == 4 ? "0.00" : "6000.00");
            auto figures = client(s, sc.client);
            EXPECT_EQ(figures["orders_amount"], after["price_discount"]);
            EXPECT_EQ(figures["overdue_rentals_amount"], "0.00");
            // In the unpaid case the client had an overdue amount before the undo, and the undo
            // brings it down to 0.00.
            if (c.statusBefore == 5) EXPECT_NE(clientBefore["overdue_rentals_amount"], "0.00");
        }
    }
}

TEST(OrderActionUndo, KeptActionsForeignIdsAndRightsAreRefused) {
    auto s = emptyTenant();
    Scene sc = scene(s, 1, 2);
    auto conn = TestService::instance().connect();
    // Cancel, archive and both delivery kinds are inserted directly with no items. A Creation
    // action already exists from building the scene, since lastAction finds one.
    for (int type : {Cancel, Archive, DeliveryPickup, DeliveryIssue})
        conn->query("INSERT INTO order_actions (tenant_id, order_id, type) VALUES (?, ?, ?)", {s.tenantId, sc.order, type});
    const size_t actions = history(s, sc.order).size();
    // Each kept kind is refused with action_not_deletable, and the history keeps all its entries.
    for (int type : {Creation, Cancel, Archive, DeliveryPickup, DeliveryIssue}) {
        auto r = s.del(actionPath(sc.order, lastAction(s, sc.order, type)));
        EXPECT_EQ(r.status, 400) << type;
        EXPECT_EQ(r.json()["code"], "action_not_deletable") << r.body;
        EXPECT_TRUE(r.json()["detail"].is_string()) << r.body;
    }
    EXPECT_EQ(history(s, sc.order).size(), actions);

    // Another order's action, another tenant's order, no such action.
    const long long issue = lastAction(s, sc.order, Issue);
    // scene(s, 1, 2) created its line already issued, so an Issue action exists and lists exactly
    // that line.
    for (const auto& a : history(s, sc.order))
        if (a["id"] == issue) EXPECT_EQ(a["inventories"], json(sc.lines));  // the history names the lines issued
    Scene other = scene(s, 1);
    // An action is found only under its own order: the right id under another order's path, an
    // unused id and a non-numeric id all give 404.
    EXPECT_EQ(s.del(actionPath(other.order, issue)).status, 404);
    EXPECT_EQ(s.del(actionPath(sc.order, issue + 100000)).status, 404);
    EXPECT_EQ(s.del(kOrders + std::to_string(sc.order) + "/action/x/").status, 404);
    auto stranger = emptyTenant();
    // Under its own tenant the stranger cannot find the order at all.
    EXPECT_EQ(stranger.del(actionPath(sc.order, issue)).status, 404);
    EXPECT_EQ(stranger.del(actionPath(sc.order, issue), s.tenantId).status, 403);  // not a member there

    // A courier may look but not take anything back.
    auto courier = tovu::test::clients::member(s, "courier");
    EXPECT_EQ(courier.del(actionPath(sc.order, issue)).status, 403);
    // Status 2 still stands, so none of the refused deletions took the issue back.
    EXPECT_EQ(order(s, sc.order)["status"], 2);
}

TEST(OrderActionUndo, AnIssueWaitsForItsReturnAndAReturnForTheUnitToBeFree) {
    auto s = emptyTenant();
    Scene sc = scene(s, 1);
    act(s, sc, Issue, sc.lines, "2031-08-01T10:00:00Z");
    act(s, sc, Return, sc.lines, "2031-08-02T10:00:00Z");
    // After the issue and the return the order is 5 (unpaid), and the issue cannot be taken back
    // while its return stands.
    auto r = s.del(actionPath(sc.order, lastAction(s, sc.order, Issue)));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.json()["code"], "undo_return_first") << r.body;
    EXPECT_EQ(order(s, sc.order)["status"], 5);

    // The returned unit went out with another order from the day of the return.
    const long long unit = linesOf(s, sc.order)[0]["inventory"]["id"];
    long long next = createOrder(s, {{"rent_start", "2031-08-02T12:00:00Z"}, {"rent_end", "2031-08-05T10:00:00Z"}});
    // The new order starts at 12:00 on the day of the return, inside the first order's planned
    // period, and its line is created already issued.
    ASSERT_EQ(s.post(kLines, with(line(next, unit, "1000"), {{"request_status", 2}})).status, 201);
    // Undoing the return would put the unit out twice, so it is refused with 409 naming the order
    // that now holds it, and the return's actual end stays.
    auto clash = s.del(actionPath(sc.order, lastAction(s, sc.order, Return)));
    EXPECT_EQ(clash.status, 409) << clash.body;
    EXPECT_EQ(clash.json()["inventories"][0]["request"], next);
    EXPECT_EQ(order(s, sc.order)["status"], 5);
    EXPECT_FALSE(linesOf(s, sc.order)[0]["fact_end_at"].is_null());
}
