// Moving an order through its statuses with `<id>/action/`: which transitions
// each status allows, what they do to the lines and the order, and what is refused.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// Status codes as the order reports them. An order reads Exceed once a line is out and its period
// has already passed.
enum Status { Request = 0, Reserved = 1, InRent = 2, Canceled = 3, Completed = 4, Debtor = 5, Exceed = 6 };
// Action codes; Receivement is the return.
enum Action { Reservation = 0, Issue = 1, Receivement = 2, Cancel = 3, Archive = 4, Collect = 5 };

const std::string kStart = "2031-09-01T10:00:00Z", kEnd = "2031-09-04T10:00:00Z";

std::string pathOf(long long order, const std::string& tail = "") {
    return kOrders + std::to_string(order) + "/" + tail;
}

// Posts an action body to the order's action route and returns the raw reply.
Reply act(const Session& s, long long order, const json& body) { return s.post(pathOf(order, "action/"), body); }

// Each body pairs the target status with the action. cancel sends a status alone, yet the service
// still records a Cancel action, as recorded below checks.
json reserve() { return {{"status", Reserved}, {"action", Reservation}}; }
json collect(const json& lines) { return {{"status", Reserved}, {"action", Collect}, {"order_inventories", lines}}; }
json issue(const json& lines) { return {{"status", InRent}, {"action", Issue}, {"order_inventories", lines}}; }
json receive(const json& lines) { return {{"status", Completed}, {"action", Receivement}, {"order_inventories", lines}}; }
json cancel() { return {{"status", Canceled}}; }

// Setup steps must succeed; a refusal throws so the test stops and shows the body.
void must(const Reply& r) {
    if (r.status != 200) throw std::runtime_error("action refused: " + r.body);
}

struct Scene {
    long long order = 0;
    std::vector<long long> lines;
};

// An order with `count` unit lines; `past`: its period ended long ago.
Scene scene(const Session& s, int count, const std::string& price = "1000", bool past = false) {
    Scene sc;
    // past puts the period in 2021, so an issued order is already overdue and reads Exceed.
    sc.order = createOrder(s, {{"rent_start", past ? "2021-03-01T10:00:00Z" : kStart},
                               {"rent_end", past ? "2021-03-04T10:00:00Z" : kEnd}});
    for (int i = 0; i < count; ++i) {
        auto r = s.post(kLines, line(sc.order, freshUnit(s), price));
        if (r.status != 201) throw std::runtime_error(r.body);
        sc.lines.push_back(r.json()["id"]);
    }
    return sc;
}

// An order of two lines brought to `status` by actions: the first line is the one
// issued (and returned), the second stays open.
Scene at(const Session& s, int status) {
    // A canceled order stops after the cancel. Otherwise: reserve, issue the first line for InRent
    // or Exceed, then return it. With one line returned and the other never issued, an order at
    // 1000 ends as Debtor, while price 0 leaves nothing owed and ends as Completed.
    Scene sc = scene(s, 2, status == Completed ? "0" : "1000", status == Exceed);
    const long long a = sc.lines[0];
    if (status == Canceled) must(act(s, sc.order, cancel()));
    if (status == Request || status == Canceled) return sc;
    must(act(s, sc.order, reserve()));
    if (status == Reserved) return sc;
    must(act(s, sc.order, issue({a})));
    if (status == InRent || status == Exceed) return sc;
    must(act(s, sc.order, receive({a})));
    return sc;
}

json history(const Session& s, long long order) { return s.get(pathOf(order, "action/")).json(); }

json lineOf(const Session& s, long long id) { return s.get(kLines + std::to_string(id) + "/").json(); }

// A refusal carries its message as `error`, which the action dialogs show as it stands.
void expectRefused(const Reply& r, const std::string& code) {
    // An empty code checks only the status and the message. Otherwise a missing code reads as
    // empty and fails the comparison.
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_TRUE(r.json()["error"].is_string()) << r.body;
    if (!code.empty()) EXPECT_EQ(r.json().value("code", ""), code) << r.body;
}

}  // namespace

TEST(OrderActions, EachStatusAllowsItsTransitions) {
    auto s = emptyTenant();
    struct Outcome {
        int status;        // after the action; -1: refused
        const char* code;  // of the refusal
    };
    // Moves a status does not offer share this code, while the other refusals name a specific
    // reason.
    const Outcome no{-1, "action_not_allowed"};
    // Per status the outcome of: reserve, collect the open line, issue it, return the issued line, cancel.
    struct Row {
        int from;
        Outcome outcomes[5];
    };
    // Collecting the open line keeps whatever status the order had. InRent and Exceed refuse a
    // cancel with units_out while a line is out. A Debtor may issue its open line and go back to
    // InRent, but its first line is already returned. Completed and Canceled accept nothing.
    const Row rows[] = {
        {Request, {{Reserved}, {Reserved}, no, no, {Canceled}}},  // booking first: the setting is on
        {Reserved, {no, {Reserved}, {InRent}, no, {Canceled}}},
        {InRent, {no, {InRent}, {InRent}, {Debtor}, {-1, "units_out"}}},
        {Exceed, {no, {Exceed}, {Exceed}, {Debtor}, {-1, "units_out"}}},
        {Debtor, {no, {Debtor}, {InRent}, {-1, "line_returned"}, no}},
        {Completed, {no, no, no, no, no}},
        {Canceled, {no, no, no, no, no}},
    };
    // The action type each column must record as the newest history entry; a cancel records Cancel
    // although its body names no action.
    const int recorded[] = {Reservation, Collect, Issue, Receivement, Cancel};
    for (const auto& row : rows) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("from " + std::to_string(row.from) + ", action " + std::to_string(k));
            // Every cell builds its own order, 35 in all, so one outcome never feeds into another.
            Scene sc = at(s, row.from);
            ASSERT_EQ(order(s, sc.order)["status"], row.from);
            // a is the line issued (and returned for Debtor and Completed); b is the line never
            // issued.
            const json a = json::array({sc.lines[0]}), b = json::array({sc.lines[1]});
            const json bodies[] = {reserve(), collect(b), issue(b), receive(a), cancel()};
            const size_t actions = history(s, sc.order).size();
            auto r = act(s, sc.order, bodies[k]);
            const Outcome& want = row.outcomes[k];
            if (want.status < 0) {
                expectRefused(r, want.code);
                EXPECT_EQ(order(s, sc.order)["status"], row.from);
                // A refused action must leave the status and the history as they were.
                EXPECT_EQ(history(s, sc.order).size(), actions);
                continue;
            }
            ASSERT_EQ(r.status, 200) << r.body;
            const json answer = r.json();
            EXPECT_EQ(answer["id"], sc.order);
            EXPECT_EQ(answer["status"], want.status);
            // A success adds exactly one action and answers with the whole order, actions
            // included.
            ASSERT_EQ(answer["actions"].size(), actions + 1);
            EXPECT_EQ(answer["actions"][0]["type"], recorded[k]);  // newest first
            EXPECT_EQ(answer["actions"], history(s, sc.order));
            // An issue stamps the line's actual start, and a return stamps its actual end.
            if (k == 2) EXPECT_FALSE(lineOf(s, sc.lines[1])["fact_start_at"].is_null());
            if (k == 3) EXPECT_FALSE(lineOf(s, sc.lines[0])["fact_end_at"].is_null());
        }
    }
}

TEST(OrderActions, PartialReturnsFollowTheLinesAndTheMoments) {
    auto s = emptyTenant();
    Scene sc = scene(s, 3);
    must(act(s, sc.order, reserve()));
    // 12:00 at +06:00 is 06:00 UTC. The moment is stored in UTC with milliseconds, both as the
    // order's actual start and on the action itself.
    auto r = act(s, sc.order, with(issue(sc.lines), {{"datetime", "2031-09-01T12:00:00+06:00"}}));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["rent_fact_start"], "2031-09-01T06:00:00.000Z");
    EXPECT_EQ(r.json()["actions"][0]["created_at"], "2031-09-01T06:00:00.000Z");

    // Returning one of three lines keeps the order InRent with no actual end.
    r = act(s, sc.order, with(receive({sc.lines[0]}), {{"datetime", "2031-09-02T10:00:00Z"}}));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], InRent);
    EXPECT_TRUE(r.json()["rent_fact_end"].is_null());
    EXPECT_EQ(lineOf(s, sc.lines[0])["fact_end_at"], "2031-09-02T10:00:00.000Z");
    EXPECT_TRUE(lineOf(s, sc.lines[1])["fact_end_at"].is_null());

    // The return of the last two lines sets the order's actual end to its moment, and the action
    // lists exactly those two lines.
    r = act(s, sc.order, with(receive({sc.lines[1], sc.lines[2]}), {{"datetime", "2031-09-03T10:00:00Z"}}));
    ASSERT_EQ(r.status, 200) << r.body;
    const json o = r.json();
    EXPECT_EQ(o["status"], Debtor);  // nothing paid
    EXPECT_EQ(o["rent_fact_end"], "2031-09-03T10:00:00.000Z");
    EXPECT_EQ(o["actions"][0]["inventories"], json({sc.lines[1], sc.lines[2]}));

    // Paid in full, an order returned is completed.
    Scene paid = scene(s, 1, "0");
    must(act(s, paid.order, reserve()));
    must(act(s, paid.order, issue(paid.lines)));
    r = act(s, paid.order, receive(paid.lines));
    EXPECT_EQ(r.json()["status"], Completed) << r.body;

    // Overdue orders come back the same way; without a moment the service takes now.
    Scene late = scene(s, 1, "1000", true);
    must(act(s, late.order, reserve()));
    must(act(s, late.order, issue(late.lines)));
    // The 2021 period has passed, so the issued order reads Exceed before the return.
    ASSERT_EQ(order(s, late.order)["status"], Exceed);
    const std::string before = tovu::nowIso();
    // An empty datetime counts as no moment given.
    r = act(s, late.order, with(receive(late.lines), {{"datetime", ""}}));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], Debtor);
    // Compared as strings, which orders ISO moments of the same layout by time: the actual end is
    // no earlier than just before the request.
    EXPECT_GE(r.json()["rent_fact_end"].get<std::string>(), before);
}

TEST(OrderActions, RefusedBodiesAndLines) {
    auto s = emptyTenant();
    Scene sc = scene(s, 3);
    // out is issued in the setup below; open stays unissued throughout the test.
    const long long out = sc.lines[0], open = sc.lines[1];
    // A replaced line and a line of goods sold with the order.
    auto swapped = s.post(kLines + std::to_string(sc.lines[2]) + "/exchange/", json::object());
    ASSERT_EQ(swapped.status, 201) << swapped.body;
    auto sold = s.post(kLines, with(line(sc.order, freshUnit(s), "300"), {{"type", 1}}));
    ASSERT_EQ(sold.status, 201) << sold.body;
    const long long goods = sold.json()["id"];
    must(act(s, sc.order, reserve()));
    // The order goes InRent with out and the goods line issued at 2031-09-01 10:00; the
    // return-before-issue case below comes a day earlier than that moment.
    must(act(s, sc.order, with(issue({out, goods}), {{"datetime", "2031-09-01T10:00:00Z"}})));
    const long long foreign = scene(s, 1).lines[0];

    struct Case {
        const char* name;
        json body;
        const char* code;  // empty: a field error
    };
    // Malformed bodies give field errors with no code, while well-formed requests that break a
    // rule name that rule. An empty list is refused while lines remain to be issued or returned,
    // and always for a collection.
    const Case cases[] = {
        {"no status", {{"action", Issue}}, ""},
        {"a status that is no number", {{"status", "2"}, {"action", Issue}}, ""},
        {"an action that is no transition", {{"status", Reserved}, {"action", Archive}}, "action_unknown"},
        {"a status reached by no action", {{"status", Request}}, "action_unknown"},
        {"lines that are no list", issue(json(open)), ""},
        {"lines that are no ids", issue({"x"}), ""},
        {"a moment that is none", with(issue({open}), {{"datetime", "soon"}}), ""},
        {"a line of another order", issue({foreign}), "line_not_in_order"},
        {"a line that does not exist", issue({999999999}), "line_not_in_order"},
        {"a replaced line", issue({sc.lines[2]}), "line_replaced"},
        {"a line issued already", issue({out}), "line_issued"},
        {"a line not issued yet", receive({open}), "line_not_issued"},
        {"goods sold", receive({goods}), "line_sold"},
        {"a return before the issue", with(receive({out}), {{"datetime", "2031-08-31T10:00:00Z"}}), "return_before_issue"},
        {"an issue of nothing while lines are open", issue(json::array()), "lines_required"},
        {"a return of nothing while lines are out", receive(json::array()), "lines_required"},
        {"a collection of nothing", collect(json::array()), "lines_required"},
    };
    const size_t actions = history(s, sc.order).size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(act(s, sc.order, c.body), c.code);
    }
    EXPECT_EQ(order(s, sc.order)["status"], InRent);
    // None of the refusals recorded an action or issued the open line.
    EXPECT_EQ(history(s, sc.order).size(), actions);
    EXPECT_TRUE(lineOf(s, open)["fact_start_at"].is_null());
    // The argument converts to a JSON string value, so the body is a string rather than an object,
    // and it is refused too.
    EXPECT_EQ(act(s, sc.order, "[]").status, 400);
}

TEST(OrderActions, OrdersOfServicesOrGoodsAreIssuedAndReturnedWhole) {
    auto s = emptyTenant();
    // An order holding only a service line has no lines to name, so an empty issue is accepted and
    // sets the actual start.
    const long long services = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    auto service = s.post("/v1/crm/services/", {{"name", "Доставка"}});
    ASSERT_EQ(service.status, 201) << service.body;
    auto sl = s.post("/v1/crm/requests/services/", {{"request", services}, {"service", service.json()["id"]},
                                                     {"tarif_price", "50"}, {"tarif_duration", ""}});
    ASSERT_EQ(sl.status, 201) << sl.body;
    must(act(s, services, reserve()));
    auto r = act(s, services, with(issue(json::array()), {{"datetime", "2031-09-01T10:00:00Z"}}));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], InRent);
    EXPECT_EQ(r.json()["rent_fact_start"], "2031-09-01T10:00:00.000Z");
    // A second empty issue is refused with action_not_allowed.
    expectRefused(act(s, services, issue(json::array())), "action_not_allowed");
    r = act(s, services, with(receive(json::array()), {{"datetime", "2031-09-02T10:00:00Z"}}));
    ASSERT_EQ(r.status, 200) << r.body;
    // The empty return closes the order as Debtor and takes the return's moment as its actual end.
    EXPECT_EQ(r.json()["status"], Debtor);
    EXPECT_EQ(r.json()["rent_fact_end"], "2031-09-02T10:00:00.000Z");

    // Goods are handed over like units and never come back; the return closes the order.
    const long long shop = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    auto goods = s.post(kLines, with(line(shop, freshUnit(s), "300"), {{"type", 1}}));
    ASSERT_EQ(goods.status, 201) << goods.body;
    must(act(s, shop, reserve()));
    must(act(s, shop, issue(json::array({goods.json()["id"]}))));
    // Once the goods line has been handed over, an empty return is accepted and closes the order
    // as Debtor.
    r = act(s, shop, receive(json::array()));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], Debtor);

    // An order of nothing has nothing to issue.
    const long long empty = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    must(act(s, empty, reserve()));
    // An order with no lines of any kind refuses an issue with nothing_to_issue, unlike the
    // services order above.
    expectRefused(act(s, empty, issue(json::array())), "nothing_to_issue");
}

TEST(OrderActions, BookingAndCollectionSettingsShapeTheSteps) {
    auto s = emptyTenant();
    // Settings persist for the tenant, so the collection setting later on applies with booking
    // still off.
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"reservation", false}}).status, 200);
    Scene direct = scene(s, 1);
    expectRefused(act(s, direct.order, reserve()), "reservation_off");
    // Without booking, an issue goes straight from Request to InRent.
    auto r = act(s, direct.order, issue(direct.lines));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], InRent);

    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"collection", true}}).status, 200);
    Scene collected = scene(s, 2);
    // With collection on, a line must be collected before it can be issued.
    expectRefused(act(s, collected.order, issue(collected.lines)), "line_not_collected");
    // Collecting moves the order from Request to Reserved even with booking off, and a line can be
    // collected only once.
    must(act(s, collected.order, collect({collected.lines[0]})));
    EXPECT_EQ(order(s, collected.order)["status"], Reserved);
    expectRefused(act(s, collected.order, collect({collected.lines[0]})), "line_collected");
    // Only the collected line goes out; the other stays open, and the order is InRent.
    r = act(s, collected.order, issue({collected.lines[0]}));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], InRent);
}

TEST(OrderActions, AnIssueTakenBackReturnsTheOrderToItsBooking) {
    auto s = emptyTenant();
    Scene sc = at(s, Reserved);
    auto r = act(s, sc.order, issue(sc.lines));
    ASSERT_EQ(r.status, 200) << r.body;
    // The newest action is the issue, naming exactly the lines issued; its id, dumped as a number,
    // forms the delete path.
    const json action = r.json()["actions"][0];
    ASSERT_EQ(action["type"], Issue);
    EXPECT_EQ(action["inventories"], json(sc.lines));
    ASSERT_EQ(s.del(pathOf(sc.order, "action/" + action["id"].dump() + "/")).status, 204);
    auto o = order(s, sc.order);
    // Taking back the only issue clears the actual start of the order and of each line, and the
    // order returns to Reserved.
    EXPECT_EQ(o["status"], Reserved);
    EXPECT_TRUE(o["rent_fact_start"].is_null());
    for (long long id : sc.lines) EXPECT_TRUE(lineOf(s, id)["fact_start_at"].is_null());
    // And the lines can go out again.
    EXPECT_EQ(act(s, sc.order, issue(sc.lines)).status, 200);
}

TEST(OrderActions, AnIssueOfAUnitHeldElsewhereIsRefusedWithTheClash) {
    auto s = emptyTenant();
    const long long unit = freshUnit(s);
    const long long holder = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    // holder books the unit for the whole period without forcing.
    ASSERT_EQ(bulkCreate(s, line(holder, unit, "1000")).status, 201);
    // The same unit saved over the same days only because the save was forced.
    const long long late = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    // true forces the save of a line that clashes with holder's booking.
    auto forced = bulkCreate(s, line(late, unit, "1000"), true);
    ASSERT_EQ(forced.status, 201) << forced.body;
    const long long lineId = forced.json()[0]["id"];
    must(act(s, late, reserve()));

    // The issue is refused with 409 and type inventory_conflict, naming the unit and the order
    // holding it, and nothing changes.
    auto r = act(s, late, with(issue({lineId}), {{"force", true}}));  // no force for actions
    EXPECT_EQ(r.status, 409) << r.body;
    const json body = r.json();
    EXPECT_TRUE(body["error"].is_string());
    EXPECT_EQ(body["type"], "inventory_conflict");
    ASSERT_EQ(body["inventories"].size(), 1u);
    EXPECT_EQ(body["inventories"][0]["inventory"], unit);
    EXPECT_EQ(body["inventories"][0]["request"], holder);
    EXPECT_EQ(order(s, late)["status"], Reserved);
    EXPECT_TRUE(lineOf(s, lineId)["fact_start_at"].is_null());

    // Once the other order lets the unit go, it can be issued.
    must(act(s, holder, cancel()));
    // Once holder is canceled, the same issue succeeds.
    EXPECT_EQ(act(s, late, issue({lineId})).status, 200);
}

TEST(OrderActions, TwoIdenticalActionsAtOnceApplyOnce) {
    auto s = emptyTenant();
    for (const char* kind : {"issue", "return", "cancel"}) {
        SCOPED_TRACE(kind);
        const std::string k = kind;
        // The return case starts from an InRent order and returns its first line; issue and cancel
        // start from Reserved and issue the open line or cancel the order.
        Scene sc = at(s, k == "return" ? InRent : Reserved);
        const json body = k == "issue" ? issue({sc.lines[1]}) : k == "return" ? receive({sc.lines[0]}) : cancel();
        const size_t actions = history(s, sc.order).size();
        // Both requests arrive while another writer holds the order, so they meet head on.
        auto holder = TestService::instance().connect();
        holder->begin();
        // A no-op update of the order's row inside an open transaction holds that row until
        // commit, so both requests wait behind it.
        holder->query("UPDATE orders SET unique_id = unique_id WHERE id = ?", {sc.order});
        auto send = [&] { return act(s, sc.order, body).status; };
        auto a = std::async(std::launch::async, send), b = std::async(std::launch::async, send);
        // 300 ms lets both requests reach the held row. A request arriving later simply runs after
        // the other, and the expectations still hold.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->commit();
        const int first = a.get(), second = b.get();
        // Whichever finishes first, one request is applied (200), and the other finds the state
        // changed and is refused (400).
        EXPECT_EQ(std::min(first, second), 200);
        EXPECT_EQ(std::max(first, second), 400);
        // Exactly one action is recorded for the pair.
        EXPECT_EQ(history(s, sc.order).size(), actions + 1);
    }
}

TEST(OrderActions, ArchivedOrdersAreRestoredOnlyWhileTheirUnitsAreFree) {
    auto s = emptyTenant();
    const long long unit = freshUnit(s);
    const long long archived = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    ASSERT_EQ(bulkCreate(s, line(archived, unit, "1000")).status, 201);
    const std::string path = pathOf(archived);
    // DELETE on the order archives it.
    ASSERT_EQ(s.del(path).status, 204);
    ASSERT_EQ(s.del(path).status, 204);  // a repeated archive adds nothing
    int archives = 0;
    for (const auto& a : history(s, archived)) archives += a["type"] == Archive;
    // The two archive requests record a single Archive action between them.
    EXPECT_EQ(archives, 1);
    EXPECT_TRUE(order(s, archived)["deleted"]);
    // An archived order refuses actions with order_archived.
    expectRefused(act(s, archived, reserve()), "order_archived");

    // Meanwhile another order books the unit for the same days.
    const long long other = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    // The archived order's line does not hold the unit: another order books the same days without
    // forcing.
    ASSERT_EQ(bulkCreate(s, line(other, unit, "1000")).status, 201);
    // DELETE on archive/ restores the order. It is refused with 409 naming the clashing order
    // while the unit is booked, and the order stays archived.
    auto r = s.del(path + "archive/");
    EXPECT_EQ(r.status, 409) << r.body;
    EXPECT_EQ(r.json()["inventories"][0]["request"], other);
    EXPECT_TRUE(order(s, archived)["deleted"]);

    must(act(s, other, cancel()));
    // Once the other order is canceled the restore succeeds, and repeating it answers 204 as well.
    EXPECT_EQ(s.del(path + "archive/").status, 204);
    EXPECT_EQ(s.del(path + "archive/").status, 204);
    EXPECT_FALSE(order(s, archived)["deleted"]);
    EXPECT_EQ(act(s, archived, reserve()).status, 200);
}

TEST(OrderActions, RentTypeIsChangedAndChecked) {
    auto s = emptyTenant();
    Scene sc = scene(s, 1);
    // type accepts 0 and 1.
    auto r = s.patch(pathOf(sc.order), {{"type", 1}});
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["type"], 1);
    // Values outside 0..1, a string, a fraction and null each give a field error under type and
    // leave the stored 1 unchanged.
    for (const json& bad : {json(2), json(-1), json("day"), json(0.5), json(nullptr)}) {
        SCOPED_TRACE(bad.dump());
        r = s.patch(pathOf(sc.order), {{"type", bad}});
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_TRUE(r.json().contains("type")) << r.body;
    }
    EXPECT_EQ(order(s, sc.order)["type"], 1);
    EXPECT_EQ(s.patch(pathOf(sc.order), {{"type", 0}}).json()["type"], 0);
}

// Actions, pauses and reward shares answer only the order's own company and those with the rights.
TEST(OrderActions, OtherCompaniesAndMissingRightsAreRefused) {
    auto s = emptyTenant();
    Scene sc = at(s, InRent);
    // Pauses are switched on so the pause routes are in use for these checks.
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"order_pause", true}}).status, 200);
    auto stranger = emptyTenant();
    auto courier = tovu::test::clients::member(s, "courier");
    struct Case {
        const char* method;
        std::string path;
        json body;
    };
    // Each case is one of the order's routes. Every stranger and courier call must fail, except a
    // courier reading the pauses.
    const Case cases[] = {
        {"POST", pathOf(sc.order, "action/"), issue({sc.lines[1]})},
        {"POST", pathOf(sc.order, "pause/"), json::object()},
        {"GET", pathOf(sc.order, "pause/"), nullptr},
        {"GET", pathOf(sc.order, "reward/"), nullptr},
        {"PATCH", pathOf(sc.order, "reward/"), {{"issue", 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const std::string body = c.body.is_null() ? "" : c.body.dump();
        // The stranger gets 404 with -1 and 403 when naming the owner's tenant, where it is not a
        // member.
        EXPECT_EQ(stranger.send(c.method, c.path, body, -1).status, 404);
        EXPECT_EQ(stranger.send(c.method, c.path, body, s.tenantId).status, 403);
        // A courier reads the pauses of the orders they see, and nothing else here.
        EXPECT_EQ(courier.send(c.method, c.path, body, -1).status,
                  std::string(c.method) == "GET" && c.path.find("pause") != std::string::npos ? 200 : 403);
    }
    // After all the refusals the order and its open line are unchanged, no pause exists, and the
    // reward share for issue is still 0.00.
    EXPECT_EQ(order(s, sc.order)["status"], InRent);
    EXPECT_TRUE(lineOf(s, sc.lines[1])["fact_start_at"].is_null());
    EXPECT_EQ(s.get(pathOf(sc.order, "pause/")).json().size(), 0u);
    EXPECT_EQ(s.get(pathOf(sc.order, "reward/")).json()["issue"], "0.00");
}
