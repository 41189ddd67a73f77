// Deposits of an order: each money step is one journal row, booked once, never more than the
// deposit has, with the order's money figures following in the same transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "ClientFixtures.h"
#include "OrderFixtures.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// kStart and kEnd are exactly one day apart, so a line with the default "1 00:00:00" duration at
// 1000 prices the order at 1000.00. The charge limit and the 500 overpay in later tests follow
// from that figure.
const std::string kStart = "2031-03-02T05:00:00Z";
const std::string kEnd = "2031-03-03T05:00:00Z";

// Both paths end in a slash. With an empty step, depositPath gives ".../deposits/<id>/", which
// patch and delete use; with a step such as "receive" it gives ".../deposits/<id>/receive/".
std::string depositsPath(long long order) { return kOrders + std::to_string(order) + "/deposits/"; }
std::string depositPath(long long order, long long deposit, const std::string& step = "") {
    return depositsPath(order) + std::to_string(deposit) + "/" + (step.empty() ? "" : step + "/");
}

// Reads the lowest-id PAYMENT_TYPES constant of the session's own tenant straight from the
// database, so every money body names a payment type of that tenant.
long long cashType(const Session& s) {
    return tovu::db::asInt(TestService::instance()
                               .connect()
                               ->query("SELECT id FROM constant_items WHERE tenant_id = ? AND kind = 'PAYMENT_TYPES' "
                                       "ORDER BY id LIMIT 1",
                                       {s.tenantId})
                               .scalar());
}

// An order of one unit for one day at 1000.
long long pricedOrder(const Session& s) {
    long long id = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    auto created = bulkCreate(s, {line(id, freshUnit(s), "1000")});
    // Throwing instead of asserting lets this run inside Scene's member initializer, where gtest
    // assertions cannot be used; a refused line stops the test with the server's body.
    if (created.status != 201) throw std::runtime_error(created.body);
    return id;
}

// held goes to deposit_finance and now goes to with_transaction. status defaults to 1, so a caller
// asks for status 0 only for the scheduled case.
json money(const Session& s, const std::string& amount, bool held, bool now, int status = 1) {
    return {{"type", 1},          {"deposit", "Наличные"}, {"amount", amount}, {"payment_type", cashType(s)},
            {"deposit_finance", held}, {"with_transaction", now}, {"status", status}};
}

// Counts money_journal rows of one deposit in the database, not through the API. Tests use it to
// prove that each money step books exactly one row, and that refused or repeated steps book none.
long long journalRows(long long deposit) {
    return tovu::db::asInt(TestService::instance()
                               .connect()
                               ->query("SELECT COUNT(*) FROM money_journal WHERE deposit_id = ?", {deposit})
                               .scalar());
}

// Members are initialised in declaration order, so s exists before pricedOrder(s) runs. Each Scene
// therefore owns a fresh empty tenant and one order priced at 1000.
struct Scene {
    Session s = emptyTenant();
    long long order = pricedOrder(s);
    // Any status other than 201 throws, so callers can index the returned json for "id" without
    // checking.
    json add(const json& body) const {
        auto r = s.post(depositsPath(order), body);
        if (r.status != 201) throw std::runtime_error(r.body);
        return r.json();
    }
    // Returns the raw Reply so callers can assert refusals (400, 403, 404) as well as successes.
    Reply step(long long deposit, const std::string& name, const json& body = json::object()) const {
        return s.post(depositPath(order, deposit, name), body);
    }
    json orderNow() const { return tovu::test::orders::order(s, order); }
};

}  // namespace

TEST(OrderDeposit, ReceivingBooksTheMoneyOnceWhateverTheWay) {
    struct Case {
        const char* name;
        bool held, now;
        int status;
        const char* paidAfter;  // a deposit that is not held pays the rent
        const char* heldAfter;
    };
    // The first two cases come back from creation with status 1; only the third is created with
    // status 0 and is received afterwards. A deposit that is not held counts as rent, so 5000
    // lands in paid_amount instead of deposit_held.
    const Case cases[] = {
        {"held, taken at once", true, true, 1, "0.00", "5000.00"},
        {"held, awaiting payment", true, false, 1, "0.00", "5000.00"},
        {"not held, scheduled", false, false, 0, "5000.00", "0.00"},
    };
    for (const auto& c : cases) {
        Scene sc;
        json d = sc.add(money(sc.s, "5000", c.held, c.now, c.status));
        const long long id = d["id"];
        // A scheduled deposit has no journal row until receive moves it to status 1; after that
        // point, all three cases are checked alike.
        if (d["status"] == 0) {
            EXPECT_EQ(journalRows(id), 0) << c.name;
            auto r = sc.step(id, "receive");
            ASSERT_EQ(r.status, 200) << c.name << r.body;
            d = r.json();
        }
        EXPECT_EQ(d["status"], 1) << c.name;
        EXPECT_EQ(d["amount_in"], "5000.00") << c.name;
        // A second receive, by its route or by the status, books nothing more.
        EXPECT_EQ(sc.step(id, "receive").status, 400) << c.name;
        // Setting status to the value it already has is accepted with 200, but it must not book a
        // second row; the next line checks this.
        EXPECT_EQ(sc.s.patch(depositPath(sc.order, id), {{"status", 1}}).status, 200) << c.name;
        EXPECT_EQ(journalRows(id), 1) << c.name;
        json o = sc.orderNow();
        EXPECT_EQ(o["paid_amount"], c.paidAfter) << c.name;
        EXPECT_EQ(o["deposit_held"], c.heldAfter) << c.name;
        // deposit_due is 0 in every case, because the whole 5000 came in.
        EXPECT_EQ(o["deposit_due"], "0.00") << c.name;
    }
}

TEST(OrderDeposit, AHeldDepositAwaitingPaymentIsDue) {
    Scene sc;
    json d = sc.add(money(sc.s, "5000", true, false));
    EXPECT_EQ(d["status"], 0);
    json o = sc.orderNow();
    EXPECT_EQ(o["deposit_total"], "5000.00");
    EXPECT_EQ(o["deposit_due"], "5000.00");
    // A partial receive of 2000 leaves 5000 - 2000 = 3000 due. A later 3000.01 would take in more
    // than the deposit has, so it is refused.
    auto part = sc.step(d["id"], "receive", {{"amount", "2000"}});
    ASSERT_EQ(part.status, 200) << part.body;
    EXPECT_EQ(sc.orderNow()["deposit_due"], "3000.00");
    EXPECT_EQ(sc.step(d["id"], "receive", {{"amount", "3000.01"}}).status, 400);
    // A receive with no amount takes whatever is still due, so amount_in ends at the full 5000.00.
    EXPECT_EQ(sc.step(d["id"], "receive").json()["amount_in"], "5000.00");
}

TEST(OrderDeposit, ReturnsGiveBackAtMostWhatIsHeld) {
    Scene sc;
    const long long id = sc.add(money(sc.s, "5000", true, true))["id"];
    // Returning 2000 of 5000 leaves 3000 held and the status still 1; only giving back the last of
    // it moves the status to 2.
    auto part = sc.step(id, "return", {{"amount", "2000"}});
    ASSERT_EQ(part.status, 200) << part.body;
    EXPECT_EQ(part.json()["amount_held"], "3000.00");
    EXPECT_EQ(part.json()["status"], 1);
    EXPECT_EQ(sc.step(id, "return", {{"amount", "3000.01"}}).status, 400);
    auto rest = sc.step(id, "return");
    ASSERT_EQ(rest.status, 200) << rest.body;
    EXPECT_EQ(rest.json()["amount_returned"], "5000.00");
    EXPECT_EQ(rest.json()["amount_held"], "0.00");
    EXPECT_EQ(rest.json()["status"], 2);
    // Once the status is 2, both return and receive are refused, and neither adds a journal row.
    EXPECT_EQ(sc.step(id, "return").status, 400);
    EXPECT_EQ(sc.step(id, "receive").status, 400);
    EXPECT_EQ(journalRows(id), 3);  // in, part back, the rest back
    EXPECT_EQ(sc.orderNow()["deposit_held"], "0.00");
}

TEST(OrderDeposit, ChargedMoneyIsNotReturnedAgain) {
    Scene sc;
    const long long id = sc.add(money(sc.s, "5000", true, true))["id"];
    EXPECT_EQ(sc.step(id, "charge").status, 400);                           // an amount is required
    EXPECT_EQ(sc.step(id, "charge", {{"amount", "1000.01"}}).status, 400);  // the order owes 1000
    // Charging 1000 moves money from the deposit into the rent: paid_amount becomes 1000 (the full
    // price, so payment_status is 1) and deposit_held drops to 4000.
    auto charged = sc.step(id, "charge", {{"amount", "1000"}});
    ASSERT_EQ(charged.status, 200) << charged.body;
    EXPECT_EQ(charged.json()["amount_charged"], "1000.00");
    json o = sc.orderNow();
    EXPECT_EQ(o["paid_amount"], "1000.00");
    EXPECT_EQ(o["payment_status"], 1);
    EXPECT_EQ(o["deposit_held"], "4000.00");
    // A return with no amount gives back only the 4000 still held. The charged 1000 stays paid.
    auto back = sc.step(id, "return");
    ASSERT_EQ(back.status, 200) << back.body;
    EXPECT_EQ(back.json()["amount_returned"], "4000.00");
    EXPECT_EQ(back.json()["status"], 2);
    EXPECT_EQ(sc.orderNow()["paid_amount"], "1000.00");

    // A deposit that pays the rent gives back only what overpays the order.
    Scene rent;
    // This 1500 deposit is not held, so it counts as rent on a 1000 order and overpays by 500.
    // Returns are capped at that 500 (501 is refused), and returning it brings paid_amount back to
    // 1000.
    const long long paying = rent.add(money(rent.s, "1500", false, false))["id"];
    EXPECT_EQ(rent.orderNow()["paid_amount"], "1500.00");
    EXPECT_EQ(rent.step(paying, "charge", {{"amount", "100"}}).status, 400);  // not held
    EXPECT_EQ(rent.step(paying, "return", {{"amount", "501"}}).status, 400);
    auto over = rent.step(paying, "return");
    ASSERT_EQ(over.status, 200) << over.body;
    EXPECT_EQ(over.json()["amount_returned"], "500.00");
    EXPECT_EQ(rent.orderNow()["paid_amount"], "1000.00");
    EXPECT_EQ(rent.step(paying, "return").status, 400);
}

TEST(OrderDeposit, ADepositWhoseMoneyMovedIsNotDeleted) {
    Scene sc;
    struct Case {
        const char* name;
        json body;
        int expected;
    };
    // All three deposits go to the same order. Only the one whose money was received refuses
    // deletion, so one deposit remains, holding 5000.
    const Case cases[] = {
        {"awaiting payment", money(sc.s, "5000", true, false), 204},
        {"a thing left as security", {{"type", 0}, {"deposit", "Паспорт"}, {"status", 1}}, 204},
        {"money received", money(sc.s, "5000", true, true), 400},
    };
    for (const auto& c : cases) {
        const long long id = sc.add(c.body)["id"];
        EXPECT_EQ(sc.s.del(depositPath(sc.order, id)).status, c.expected) << c.name;
    }
    json list = sc.s.get(depositsPath(sc.order)).json();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(sc.orderNow()["deposit_held"], "5000.00");
    EXPECT_EQ(sc.orderNow()["deposits"].size(), 1u);
}

TEST(OrderDeposit, BadInputIsRefusedWithTheField) {
    Scene sc;
    struct Case {
        const char* name;
        json body;
        const char* field;
    };
    const Case cases[] = {
        {"no amount", {{"type", 1}, {"payment_type", cashType(sc.s)}}, "amount"},
        {"no payment type", {{"type", 1}, {"amount", "10"}}, "payment_type"},
        {"unknown payment type", {{"type", 1}, {"amount", "10"}, {"payment_type", 999999}}, "payment_type"},
        {"blank thing", {{"type", 0}, {"deposit", "  "}}, "deposit"},
        {"unknown type", {{"type", 7}, {"deposit", "x"}}, "type"},
    };
    // Each refusal is a 400 whose json body has a key named after the bad field, so a client can
    // point at that field.
    for (const auto& c : cases) {
        auto r = sc.s.post(depositsPath(sc.order), c.body);
        EXPECT_EQ(r.status, 400) << c.name;
        EXPECT_TRUE(r.json().contains(c.field)) << c.name << r.body;
    }
    const long long id = sc.add(money(sc.s, "5000", true, true))["id"];
    // After 5000 has come in, amount cannot fall below amount_in, the held flag cannot be cleared,
    // and status cannot return to 0.
    EXPECT_EQ(sc.s.patch(depositPath(sc.order, id), {{"amount", "4999"}}).status, 400);  // below what came in
    EXPECT_EQ(sc.s.patch(depositPath(sc.order, id), {{"deposit_finance", false}}).status, 400);
    EXPECT_EQ(sc.s.patch(depositPath(sc.order, id), {{"status", 0}}).status, 400);
}

TEST(OrderDeposit, TwoReceivesAtOnceBookOnce) {
    Scene sc;
    const long long id = sc.add(money(sc.s, "5000", true, false))["id"];
    // The same step sent twice at once: one is applied, the other finds nothing left to do.
    auto twice = [&](const std::string& step) {
        // Each thread writes only its own slot, and both threads are joined before the slots are
        // read.
        int statuses[2] = {0, 0};
        std::thread a([&] { statuses[0] = sc.step(id, step).status; });
        std::thread b([&] { statuses[1] = sc.step(id, step).status; });
        a.join();
        b.join();
        // Putting the lower code first makes the result independent of which request wins: 400 and
        // 200 in either order both give "200 400".
        return std::to_string(std::min(statuses[0], statuses[1])) + " " + std::to_string(std::max(statuses[0], statuses[1]));
    };
    EXPECT_EQ(twice("receive"), "200 400");
    EXPECT_EQ(journalRows(id), 1);
    // The return has no amount, so the winner gives back all 5000. The loser finds nothing held,
    // which leaves exactly two rows and nothing held.
    EXPECT_EQ(twice("return"), "200 400");
    EXPECT_EQ(journalRows(id), 2);
    EXPECT_EQ(sc.orderNow()["deposit_held"], "0.00");
}

TEST(OrderDeposit, OtherTenantsAndRolesAreRefused) {
    Scene sc;
    const long long id = sc.add(money(sc.s, "5000", true, false))["id"];
    auto other = emptyTenant();
    // Another tenant gets 404 rather than 403 on every route, whether reading, writing or running
    // a money step.
    EXPECT_EQ(other.get(depositsPath(sc.order)).status, 404);
    EXPECT_EQ(other.post(depositsPath(sc.order), money(other, "10", true, true)).status, 404);
    EXPECT_EQ(other.patch(depositPath(sc.order, id), {{"deposit", "x"}}).status, 404);
    EXPECT_EQ(other.del(depositPath(sc.order, id)).status, 404);
    for (const char* step : {"receive", "return", "charge"})
        EXPECT_EQ(other.post(depositPath(sc.order, id, step), {{"amount", "1"}}).status, 404) << step;
    // A deposit is reached only through its own order.
    const long long mine = pricedOrder(other);
    // Even on an order the caller owns, a deposit id from another order is not found.
    EXPECT_EQ(other.post(depositPath(mine, id, "receive"), json::object()).status, 404);

    // A courier of the same tenant may list deposits but may not add one or receive money.
    auto courier = tovu::test::clients::member(sc.s, "courier");
    EXPECT_EQ(courier.get(depositsPath(sc.order)).status, 200);
    EXPECT_EQ(courier.post(depositsPath(sc.order), money(sc.s, "10", true, true)).status, 403);
    EXPECT_EQ(courier.post(depositPath(sc.order, id, "receive"), json::object()).status, 403);
    // None of the refused requests, from either tenant or the courier, booked a journal row.
    EXPECT_EQ(journalRows(id), 0);
}
