// Penalties of an order: order-level or per line, spread over days of a daily order's payment
// schedule, charged into the order's totals; and the late-return penalty the service accrues.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"
#include "orders/PenaltyJob.h"
#include "orders/PenaltySpread.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;
using tovu::orders::PenaltySpread;
using tovu::pricing::Decimal;

namespace {

// Collection path of penalties; a single penalty is reached through penaltyPath, and the list is
// filtered with ?request= in the tests below.
const std::string kPenalties = "/v1/crm/requests/penalties/";
const std::string kSchedules = "/v1/crm/requests/schedules/";

// The trailing slash matches the form of the collection path; GET, PATCH and DELETE of one penalty
// all go through it.
std::string penaltyPath(long long id) { return kPenalties + std::to_string(id) + "/"; }

// A daily order of one unit at 1000 a day for three days (1-3 April 2031 in the service's zone).
long long dailyOrder(const Session& s) {
    // type 1 makes the order daily. The span is exactly three 24-hour periods, so one line at 1000
    // prices it at 3000.00, which the next test asserts before adding any penalty.
    long long id = createOrder(s, {{"rent_start", "2031-04-01T05:00:00Z"}, {"rent_end", "2031-04-04T05:00:00Z"}, {"type", 1}});
    auto created = bulkCreate(s, {line(id, freshUnit(s), "1000")});
    // Fixture failures throw with the response body, so a broken setup shows the server's reason
    // rather than a later, unrelated assertion.
    if (created.status != 201) throw std::runtime_error(created.body);
    return id;
}

// page_size=1000 keeps every row of a short order on one page, so only the "results" array of the
// paginated reply is read.
json scheduleRows(const Session& s, long long order) {
    return s.get(kSchedules + "?request=" + std::to_string(order) + "&page_size=1000").json()["results"];
}

// Renders a penalty's days as "DD=amount" joined by spaces, so one string compares the whole
// spread. substr(8) keeps the day of a "YYYY-MM-DD" date. The order is the one the service
// returns, which the tests expect to be by date.
std::string spreadOf(const json& penalty) {
    std::string out;
    for (const auto& d : penalty["schedules"])
        out += (out.empty() ? "" : " ") + d["date"].get<std::string>().substr(8) + "=" + d["amount"].get<std::string>();
    return out;
}

// The value must be a JSON string holding a decimal; get<std::string> throws on any other JSON
// type.
Decimal dec(const json& v) { return *Decimal::parse(v.get<std::string>()); }

}  // namespace

// Calls PenaltySpread::spread directly, without the service. Each case gives the total, the days
// asked (with or without a fixed amount) and the days already holding money, then compares the
// date-ordered result as one flat string.
TEST(OrderPenalty, SpreadKeepsPaidDaysAndGivesRemainderCentsInTickOrder) {
    using Asked = std::vector<PenaltySpread::Asked>;
    using Stored = std::map<std::string, PenaltySpread::Stored>;
    auto d = [](const char* s) { return *Decimal::parse(s); };
    struct Case {
        const char* name;
        const char* amount;
        Asked asked;
        // Days already holding money, keyed by date. Each stored day here carries 400 twice, and
        // the case names call such a day paid.
        Stored stored;
        const char* expected;  // "" when refused
    };
    // 1000.00 over three free days is 333.33 each with 0.01 left over, and that cent goes to the
    // first day ticked, 3 April. With 400 already on 1 April, the other 600 splits into 300 and
    // 300. A paid day keeps its 400 even when it is left out of the request.
    const Case cases[] = {
        {"three unpaid days, ticked 3, 1, 2", "1000.00",
         {{"2031-04-03", {}}, {"2031-04-01", {}}, {"2031-04-02", {}}}, {},
         "2031-04-01=333.33 2031-04-02=333.33 2031-04-03=333.34"},
        {"one day paid 400", "1000",
         {{"2031-04-01", {}}, {"2031-04-02", {}}, {"2031-04-03", {}}},
         {{"2031-04-01", {d("400"), d("400")}}},
         "2031-04-01=400.00 2031-04-02=300.00 2031-04-03=300.00"},
        {"a paid day stays when not asked", "1000",
         {{"2031-04-02", {}}}, {{"2031-04-01", {d("400"), d("400")}}},
         "2031-04-01=400.00 2031-04-02=600.00"},
        {"amounts given that add up", "10", {{"2031-04-02", d("4")}, {"2031-04-01", d("6")}}, {},
         "2031-04-01=6.00 2031-04-02=4.00"},
        {"a day of 0 is left out", "10", {{"2031-04-02", d("0")}, {"2031-04-01", d("10")}}, {}, "2031-04-01=10.00"},
        {"below what is paid", "399.99", {{"2031-04-02", {}}}, {{"2031-04-01", {d("400"), d("400")}}}, ""},
        {"not spread in full", "10", {{"2031-04-01", d("6")}}, {}, ""},
        {"spread beyond the amount", "10", {{"2031-04-01", d("11")}, {"2031-04-02", {}}}, {}, ""},
        {"a paid day given another amount", "1000", {{"2031-04-01", d("500")}, {"2031-04-02", {}}},
         {{"2031-04-01", {d("400"), d("400")}}}, ""},
        {"a day twice", "10", {{"2031-04-01", {}}, {"2031-04-01", {}}}, {}, ""},
    };
    for (const auto& c : cases) {
        std::string got;
        // Any exception from spread counts as a refusal and leaves the empty string, matching the
        // "" of the refused cases. Every accepted case yields at least one day, so "" only comes
        // from a throw.
        try {
            // The result is iterated as (date, amount) pairs and printed with two decimals, so
            // "1000" and "1000.00" render alike.
            for (const auto& [date, amount] : PenaltySpread::spread(d(c.amount), c.asked, c.stored))
                got += (got.empty() ? "" : " ") + date + "=" + amount.toString(2);
        } catch (...) {
            got = "";
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Follows a penalty spread over a daily order's three days into the order totals and the payment
// schedule. It then respreads, lowers, raises and tries to delete the penalty after part of it has
// been marked paid directly in the database.
TEST(OrderPenalty, PenaltyOverDaysIsChargedOnceIntoTheOrder) {
    auto s = emptyTenant();
    const long long order = dailyOrder(s);
    const std::string before = tovu::test::orders::order(s, order)["price_discount"];
    ASSERT_EQ(before, "3000.00");
    // The days are sent out of date order, with the odd cent on 2 April. The reply keeps each
    // given amount and lists the days by date.
    auto created = s.post(kPenalties, {{"request", order},
                                       {"amount", "1000.00"},
                                       {"reason", "Царапина"},
                                       {"schedules", {{{"date", "2031-04-02"}, {"amount", "333.34"}},
                                                      {{"date", "2031-04-01"}, {"amount", "333.33"}},
                                                      {{"date", "2031-04-03"}, {"amount", "333.33"}}}}});
    ASSERT_EQ(created.status, 201) << created.body;
    const long long id = created.json()["id"];
    EXPECT_EQ(spreadOf(created.json()), "01=333.33 02=333.34 03=333.33");
    json o = tovu::test::orders::order(s, order);
    EXPECT_EQ(o["penalty_amount"], "1000.00");
    // 3000 of rent plus the 1000 penalty; debt matches because nothing has been paid.
    EXPECT_EQ(o["price_discount"], "4000.00");
    EXPECT_EQ(o["debt"], "4000.00");
    // The schedule owes the order's total once: rent days and penalty days together.
    Decimal owed;
    // Rent rows carry 3000 and the penalty's own rows carry 1000. A sum of 4000 shows the penalty
    // is not also folded into the rent rows.
    for (const auto& r : scheduleRows(s, order)) owed += dec(r["amount"]);
    EXPECT_EQ(owed.toString(2), "4000.00");

    // One day is paid with 400; the rest of 1000 goes to the other two days.
    auto conn = TestService::instance().connect();
    // Marks 1 April's penalty row as holding 400 directly in the database, without going through
    // any payment endpoint.
    conn->query("UPDATE payment_schedule_days SET amount = '400.00', amount_transaction = '400.00' "
                "WHERE request_penalty_id = ? AND date = '2031-04-01'",
                {id});
    // Days are listed without amounts: the paid day keeps its 400 and the remaining 600 is shared,
    // 300 each.
    auto respread = s.patch(penaltyPath(id), {{"amount", "1000"},
                                              {"schedules", {{{"date", "2031-04-01"}}, {{"date", "2031-04-02"}}, {{"date", "2031-04-03"}}}}});
    ASSERT_EQ(respread.status, 200) << respread.body;
    EXPECT_EQ(spreadOf(respread.json()), "01=400.00 02=300.00 03=300.00");
    // 399 is below the 400 already paid, so the change is refused with the error under "amount".
    auto lowered = s.patch(penaltyPath(id), {{"amount", "399"}});
    EXPECT_EQ(lowered.status, 400);
    EXPECT_TRUE(lowered.json().contains("amount")) << lowered.body;
    // Only the amount: the days it has share it again, paid ones kept.
    auto raised = s.patch(penaltyPath(id), {{"amount", "1200"}});
    ASSERT_EQ(raised.status, 200) << raised.body;
    // 1200 less the paid 400 leaves 800 for the two unpaid days, 400 each.
    EXPECT_EQ(spreadOf(raised.json()), "01=400.00 02=400.00 03=400.00");
    EXPECT_EQ(tovu::test::orders::order(s, order)["penalty_amount"], "1200.00");
    // The refused delete leaves the penalty in place, which the list count confirms.
    EXPECT_EQ(s.del(penaltyPath(id)).status, 400);  // money was paid toward it
    EXPECT_EQ(s.get(kPenalties + "?request=" + std::to_string(order)).json().size(), 1u);
}

// A one-day order sent without type stays non-daily, so days on it are refused. A second order
// supplies a line that does not belong to the first.
TEST(OrderPenalty, LinePenaltiesAndBadInput) {
    auto s = emptyTenant();
    const long long order = createOrder(s, {{"rent_start", "2031-04-01T05:00:00Z"}, {"rent_end", "2031-04-02T05:00:00Z"}});
    const long long otherOrder = createOrder(s, json::object());
    ASSERT_EQ(bulkCreate(s, {line(order, freshUnit(s), "1000")}).status, 201);
    ASSERT_EQ(bulkCreate(s, {line(otherOrder, freshUnit(s), "1000")}).status, 201);
    const long long lineId = linesOf(s, order)[0]["id"];
    const long long otherLine = linesOf(s, otherOrder)[0]["id"];
    struct Case {
        const char* name;
        json body;
        const char* field;
    };
    // Each refusal must name the offending field in the error body; "no amount" shows that amount
    // is required.
    const Case cases[] = {
        {"a line of another order", {{"request", order}, {"request_inventory", otherLine}, {"amount", "5"}}, "request_inventory"},
        {"days on an order that is not daily", {{"request", order}, {"amount", "5"}, {"schedules", {{{"date", "2031-04-01"}}}}}, "schedules"},
        {"negative amount", {{"request", order}, {"amount", "-5"}}, "amount"},
        {"no amount", {{"request", order}}, "amount"},
    };
    for (const auto& c : cases) {
        auto r = s.post(kPenalties, c.body);
        EXPECT_EQ(r.status, 400) << c.name;
        EXPECT_TRUE(r.json().contains(c.field)) << c.name << r.body;
    }
    // A penalty on a line adds to that line's penalty_amount and to the order's. The order-level
    // penalty after it adds only to the order's.
    auto onLine = s.post(kPenalties, {{"request", order}, {"request_inventory", lineId}, {"amount", "250"}});
    ASSERT_EQ(onLine.status, 201) << onLine.body;
    ASSERT_EQ(s.post(kPenalties, {{"request", order}, {"amount", "100"}}).status, 201);
    EXPECT_EQ(linesOf(s, order)[0]["penalty_amount"], "250.00");
    json o = tovu::test::orders::order(s, order);
    EXPECT_EQ(o["penalty_amount"], "350.00");
    // 1000 of rent plus penalties of 250 and 100.
    EXPECT_EQ(o["price_discount"], "1350.00");
    // Deleting an unpaid penalty succeeds with 204 and takes its sum back off both the line and
    // the order.
    EXPECT_EQ(s.del(penaltyPath(onLine.json()["id"])).status, 204);
    EXPECT_EQ(tovu::test::orders::order(s, order)["penalty_amount"], "100.00");
    EXPECT_EQ(linesOf(s, order)[0]["penalty_amount"], "0.00");
}

// With two fresh tenants, b must not see or touch a's penalty; within a, a courier may read but
// not write.
TEST(OrderPenalty, OtherTenantsAndRolesAreRefused) {
    auto a = emptyTenant();
    auto b = emptyTenant();
    const long long order = createOrder(a, json::object());
    auto created = a.post(kPenalties, {{"request", order}, {"amount", "100"}});
    ASSERT_EQ(created.status, 201) << created.body;
    const long long id = created.json()["id"];
    // A penalty of another tenant answers 404 for read, change and delete alike.
    EXPECT_EQ(b.get(penaltyPath(id)).status, 404);
    EXPECT_EQ(b.patch(penaltyPath(id), {{"amount", "1"}}).status, 404);
    EXPECT_EQ(b.del(penaltyPath(id)).status, 404);
    // Creating against a's order fails as a validation error on the body, 400, because the order
    // is named in the body rather than in the path.
    EXPECT_EQ(b.post(kPenalties, {{"request", order}, {"amount", "1"}}).status, 400);  // not an order of b's
    EXPECT_EQ(b.get(kPenalties + "?request=" + std::to_string(order)).json().size(), 0u);
    auto courier = tovu::test::clients::member(a, "courier");
    EXPECT_EQ(courier.get(kPenalties + "?request=" + std::to_string(order)).json().size(), 1u);
    EXPECT_EQ(courier.post(kPenalties, {{"request", order}, {"amount", "1"}}).status, 403);
    EXPECT_EQ(courier.del(penaltyPath(id)).status, 403);
    // None of the refused calls changed the order's penalty total.
    EXPECT_EQ(tovu::test::orders::order(a, order)["penalty_amount"], "100.00");
}

// Runs PenaltyJob::runOnce with explicit clock values against an order made to look issued a day
// ago. Repeated runs at one moment must accrue once, and later runs add whole steps.
TEST(OrderPenalty, LateReturnAccruesOncePerStep) {
    auto s = emptyTenant();
    // Sets one free hour before accrual and a single one-hour penalty option.
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"order_penalty_buffer_duration", "01:00:00"},
                                           {"penalty_options", {{{"name", "Час"}, {"duration", "01:00:00"}, {"value", 1}}}}})
                  .status,
              200);
    const long long now = tovu::nowSeconds();
    // The rent ended 5 × 1800 = 9000 s ago, two and a half hours.
    const long long order = createOrder(s, {{"rent_start", tovu::isoFromSeconds(now - 86400)},
                                           {"rent_end", tovu::isoFromSeconds(now - 5 * 1800)}});
    // 2400 a day is 100 an hour.
    ASSERT_EQ(bulkCreate(s, {line(order, freshUnit(s), "2400")}).status, 201);
    // Issued a day ago and still out.
    auto conn = TestService::instance().connect();
    // Writing the facts directly puts the order out (status 2) with actual start times, without
    // going through the issue action.
    conn->query("UPDATE order_items SET fact_start_at = start_at WHERE order_id = ?", {order});
    conn->query("UPDATE orders SET status = 2, rent_fact_start = rent_start WHERE id = ?", {order});
    // A one-hour step is accepted. A two-hour step, with only a one-hour option saved above, is
    // refused on the next line.
    ASSERT_EQ(s.patch(kOrders + std::to_string(order) + "/", {{"penalty_disabled", false}, {"penalty_step_duriation", "01:00:00"}}).status, 200);
    EXPECT_EQ(s.patch(kOrders + std::to_string(order) + "/", {{"penalty_step_duriation", "02:00:00"}}).status, 400);
    // Kept as a string so the later price_discount can be compared against the price before any
    // penalty.
    const std::string price = tovu::test::orders::order(s, order)["price_discount"];

    // Two and a half hours late, one of them free: two steps begun, twice over at the same moment.
    tovu::orders::PenaltyJob::runOnce(*conn, now);
    // The second run at the same moment adds nothing, so one penalty of 200 remains.
    tovu::orders::PenaltyJob::runOnce(*conn, now);
    auto penalties = s.get(kPenalties + "?request=" + std::to_string(order)).json();
    ASSERT_EQ(penalties.size(), 1u);
    // 2.5 hours late less the free hour is 1.5 hours, which starts two one-hour steps of 100 each.
    EXPECT_EQ(penalties[0]["amount"], "200.00");
    EXPECT_EQ(penalties[0]["automatic"], true);
    json o = tovu::test::orders::order(s, order);
    EXPECT_EQ(o["penalty_amount"], "200.00");
    // The penalty raises price_discount by exactly its amount.
    EXPECT_EQ((dec(o["price_discount"]) - *Decimal::parse(price)).toString(2), "200.00");
    // An hour later a third step has begun.
    tovu::orders::PenaltyJob::runOnce(*conn, now + 3600);
    EXPECT_EQ(tovu::test::orders::order(s, order)["penalty_amount"], "300.00");
    // Switched off, it accrues no more.
    ASSERT_EQ(s.patch(kOrders + std::to_string(order) + "/", {{"penalty_disabled", true}}).status, 200);
    // Five hours on would start more steps, yet with penalty_disabled set the total stays at 300.
    tovu::orders::PenaltyJob::runOnce(*conn, now + 5 * 3600);
    EXPECT_EQ(tovu::test::orders::order(s, order)["penalty_amount"], "300.00");
}

// A cashier may change penalty_disabled only once the penalty_manager_access setting is on.
TEST(OrderPenalty, SwitchingTheAutomaticPenaltyNeedsTheRight) {
    auto s = emptyTenant();
    const long long order = createOrder(s, json::object());
    const std::string path = kOrders + std::to_string(order) + "/";
    const bool disabled = tovu::test::orders::order(s, order)["penalty_disabled"];
    auto cashier = tovu::test::clients::member(s, "cashier");
    // Sending the current value, along with another field, is no change and is allowed.
    EXPECT_EQ(cashier.patch(path, {{"penalty_disabled", disabled}, {"unique_id", "P-1"}}).status, 200);  // unchanged
    EXPECT_EQ(cashier.patch(path, {{"penalty_disabled", !disabled}}).status, 403);
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"penalty_manager_access", true}}).status, 200);
    // With the setting on, the same flip succeeds and is stored.
    EXPECT_EQ(cashier.patch(path, {{"penalty_disabled", !disabled}}).status, 200);
    EXPECT_EQ(tovu::test::orders::order(s, order)["penalty_disabled"], !disabled);
}
