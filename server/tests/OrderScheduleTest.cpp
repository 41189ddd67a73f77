// Daily orders: the work pattern, the payment schedule rows kept with the order's totals, and
// days off that change the price.
#include <gtest/gtest.h>

#include <map>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "orders/PaymentSchedule.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;
using tovu::pricing::Decimal;

namespace {

// Payment-schedule rows of daily orders, listed with ?request= and changed one row at a time by
// id.
const std::string kSchedules = "/v1/crm/requests/schedules/";

// Monday 2 June 2031, 10:00 in the service's zone (UTC+5), for two weeks: 15 calendar dates.
const std::string kStart = "2031-06-02T05:00:00Z";
// Together with kStart this is a span of exactly 14 days. Both end dates count, so 2 to 16 June
// gives 15 rows.
const std::string kEnd = "2031-06-16T05:00:00Z";

// GET returns a default pattern while none is stored; PATCH creates or replaces it.
std::string weekdayPath(long long order) { return kOrders + std::to_string(order) + "/weekday/"; }

// page_size=1000 keeps every row of these short orders on one page; only "results" is read.
json rows(const Session& s, long long order) {
    return s.get(kSchedules + "?request=" + std::to_string(order) + "&page_size=1000").json()["results"];
}

// date -> row
std::map<std::string, json> byDate(const json& list) {
    // A later row with the same date would overwrite an earlier one in the map.
    std::map<std::string, json> out;
    for (const auto& r : list) out[r["date"].get<std::string>()] = r;
    return out;
}

// Lists the days of rows with weekend true as "DD" separated by spaces, in the order the service
// returns rows, which the tests expect to be by date.
std::string daysOff(const json& list) {
    std::string out;
    for (const auto& r : list)
        if (r["weekend"] == true) out += (out.empty() ? "" : " ") + r["date"].get<std::string>().substr(8);
    return out;
}

// Adds each row's amount, parsed from its string, onto a default-constructed total.
Decimal sum(const json& list) {
    Decimal total;
    for (const auto& r : list) total += *Decimal::parse(r["amount"].get<std::string>());
    return total;
}

// A daily order of one unit at `price` a day over the two weeks, on a 5/2 pattern.
long long fiveTwoOrder(const Session& s, const std::string& price) {
    // type 1 makes the order daily; its price then follows the working days its rows get.
    long long id = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}, {"type", 1}});
    auto created = bulkCreate(s, {line(id, freshUnit(s), price)});
    if (created.status != 201) throw std::runtime_error(created.body);
    // rest_weekdays 5 and 6 are Saturday and Sunday. 2 June 2031 is a Monday and 7 and 8 June come
    // out resting, so weekdays count from Monday as 0.
    auto saved = s.patch(weekdayPath(id), {{"work_days", 5}, {"rest_days", 2}, {"rest_weekdays", {5, 6}}, {"custom", true}});
    if (saved.status != 200) throw std::runtime_error(saved.body);
    return id;
}

}  // namespace

// PaymentSchedule::shares splits a total over days flagged off or working. Days off get 0.00; each
// working day gets the total over the working count, rounded down to a whole unit; the last
// working day also gets the rest, cents included.
TEST(OrderSchedule, SharesAreWholeWithTheRemainderOnTheLastWorkingDay) {
    struct Case {
        const char* total;
        std::vector<bool> dayOff;
        std::vector<const char*> expected;
    };
    // 10015 over three working days is 3338.33, floored to 3338 for the first two, and the last
    // gets 10015 - 6676 = 3339. 1000.50 over two working days gives 500, then 500.50 on the third
    // entry, the last working one.
    const Case cases[] = {
        {"10015", {false, false, false}, {"3338.00", "3338.00", "3339.00"}},
        {"1000.50", {false, true, false, true}, {"500.00", "0.00", "500.50", "0.00"}},
        {"7", {true, false, false, false}, {"0.00", "2.00", "2.00", "3.00"}},
        {"500", {true, true}, {"0.00", "0.00"}},
        {"0", {false, false}, {"0.00", "0.00"}},
    };
    // Cases with no working day, or with a zero total, give every day 0.00.
    for (const auto& c : cases) {
        auto shares = tovu::orders::PaymentSchedule::shares(*Decimal::parse(c.total), c.dayOff);
        ASSERT_EQ(shares.size(), c.expected.size()) << c.total;
        for (size_t i = 0; i < shares.size(); ++i) EXPECT_EQ(shares[i].toString(), c.expected[i]) << c.total << " #" << i;
    }
}

// Reads the default pattern, saves a 5/2 one, replaces it with 2/2, then checks that each bad
// field is refused without touching what is stored.
TEST(OrderSchedule, WeekdayPatternIsReadWrittenAndChecked) {
    auto s = emptyTenant();
    long long id = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}, {"type", 1}});
    auto fresh = s.get(weekdayPath(id));
    ASSERT_EQ(fresh.status, 200) << fresh.body;
    // The default has a null id and is not attached to the order, whose weekday stays null until a
    // first write.
    EXPECT_EQ(fresh.json(), json({{"id", nullptr}, {"request", id}, {"work_days", 7}, {"rest_days", 0},
                                  {"rest_weekdays", json::array()}, {"custom", true}, {"exclude_rest", true}}));
    EXPECT_TRUE(order(s, id)["weekday"].is_null());

    // Rest weekdays are sent unsorted and come back sorted; the request field is accepted
    // alongside them.
    auto saved = s.patch(weekdayPath(id), {{"work_days", 5}, {"rest_days", 2}, {"rest_weekdays", {6, 5}},
                                           {"custom", true}, {"exclude_rest", true}, {"request", id}});
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_TRUE(saved.json()["id"].is_number_integer());
    EXPECT_EQ(saved.json()["rest_weekdays"], json({5, 6}));
    EXPECT_EQ(s.get(weekdayPath(id)).json(), saved.json());
    EXPECT_EQ(order(s, id)["weekday"], saved.json());

    // A second write replaces the pattern (the 2/2 preset) and keeps the record.
    auto twoTwo = s.patch(weekdayPath(id), {{"work_days", 2}, {"rest_days", 2}, {"rest_weekdays", json::array()},
                                            {"custom", false}});
    ASSERT_EQ(twoTwo.status, 200) << twoTwo.body;
    // The replacement keeps the id, so the same stored record is updated.
    EXPECT_EQ(twoTwo.json()["id"], saved.json()["id"]);
    EXPECT_EQ(twoTwo.json()["custom"], false);

    // Each body has a single key, and the reply must name it; the loop reads it through
    // body.begin().key(). The values cover zero and negative counts, fractions, wrong types,
    // weekdays outside 0 to 6, duplicates and an oversized count.
    const json bad[] = {
        {{"work_days", 0}},           {{"work_days", "five"}},          {{"work_days", nullptr}},
        {{"rest_days", -1}},          {{"rest_days", 1.5}},             {{"rest_weekdays", {7}}},
        {{"rest_weekdays", {-1}}},    {{"rest_weekdays", {1, 1}}},      {{"rest_weekdays", "5,6"}},
        {{"custom", "maybe"}},        {{"work_days", 100000}},
    };
    for (const auto& body : bad) {
        auto r = s.patch(weekdayPath(id), body);
        EXPECT_EQ(r.status, 400) << body.dump();
        EXPECT_TRUE(r.json().contains(body.begin().key())) << body.dump() << " " << r.body;
    }
    EXPECT_EQ(s.get(weekdayPath(id)).json(), twoTwo.json());  // nothing of the bad writes was kept

    // An order id that does not exist gives 404.
    EXPECT_EQ(s.get(weekdayPath(999999999)).status, 404);
}

// A 5/2 order over two weeks at 1001.50 a day, checking rows, days off, the price and the rounding
// of shares.
TEST(OrderSchedule, FiveTwoOverTwoWeeksSpreadsTheTotalOverTheWorkingDays) {
    auto s = emptyTenant();
    long long id = fiveTwoOrder(s, "1001.50");
    auto list = rows(s, id);
    ASSERT_EQ(list.size(), 15u);  // 2 to 16 June
    EXPECT_EQ(list.front()["date"], "2031-06-02");
    EXPECT_EQ(list.back()["date"], "2031-06-16");
    // The first day is free; Saturdays and Sundays rest.
    EXPECT_EQ(daysOff(list), "02 07 08 14 15");

    auto o = order(s, id);
    EXPECT_EQ(o["price_discount"], "10015.00");  // 10 working days of 1001.50
    EXPECT_EQ(sum(list).toString(), "10015.00");
    auto days = byDate(list);
    // 10015 over ten working days is 1001.50, floored to 1001. The last working day, 16 June, gets
    // 10015 - 9 × 1001 = 1006.
    EXPECT_EQ(days["2031-06-03"]["amount"], "1001.00");
    EXPECT_EQ(days["2031-06-13"]["amount"], "1001.00");
    EXPECT_EQ(days["2031-06-16"]["amount"], "1006.00");  // the remainder on the last working day
    EXPECT_EQ(days["2031-06-07"]["amount"], "0.00");
    // Fresh rows hold no payments and no penalty.
    for (const auto& r : list) {
        EXPECT_EQ(r["request"], id);
        EXPECT_EQ(r["amount_transaction"], "0.00");
        EXPECT_TRUE(r["request_penalty"].is_null());
        EXPECT_EQ(r["transactions"], json::array());
    }

    // The end 60 s past midnight still counts its date; exactly midnight does not.
    ASSERT_EQ(s.patch(kOrders + std::to_string(id) + "/", {{"rent_end", "2031-06-16T19:01:00Z"}}).status, 200);
    // In the service's UTC+5, 19:01Z is 00:01 on 17 June, which adds that date. 19:00Z is exactly
    // midnight and does not.
    EXPECT_EQ(rows(s, id).back()["date"], "2031-06-17");
    ASSERT_EQ(s.patch(kOrders + std::to_string(id) + "/", {{"rent_end", "2031-06-16T19:00:00Z"}}).status, 200);
    EXPECT_EQ(rows(s, id).back()["date"], "2031-06-16");
}

// Marks one working day off and two rest days working, checking that the price and the rows follow
// each mark.
TEST(OrderSchedule, MarkingAWorkingDayOffLowersThePriceAndTheRows) {
    auto s = emptyTenant();
    long long id = fiveTwoOrder(s, "1000");
    ASSERT_EQ(order(s, id)["price_discount"], "10000.00");
    auto days = byDate(rows(s, id));

    // The row id is dumped as a JSON number straight into the path.
    auto marked = s.patch(kSchedules + days["2031-06-04"]["id"].dump() + "/", {{"weekend", true}});
    ASSERT_EQ(marked.status, 200) << marked.body;
    EXPECT_EQ(marked.json()["weekend"], true);
    EXPECT_EQ(marked.json()["amount"], "0.00");
    // Removing one of ten working days leaves 9000. That spreads evenly at 1000 a day, so no
    // remainder lands on the last day.
    EXPECT_EQ(order(s, id)["price_discount"], "9000.00");
    auto list = rows(s, id);
    EXPECT_EQ(daysOff(list), "02 04 07 08 14 15");
    EXPECT_EQ(sum(list).toString(), "9000.00");
    EXPECT_EQ(byDate(list)["2031-06-16"]["amount"], "1000.00");

    // A Saturday made a working day is paid for; the free first day too.
    ASSERT_EQ(s.patch(kSchedules + days["2031-06-07"]["id"].dump() + "/", {{"weekend", false}}).status, 200);
    ASSERT_EQ(s.patch(kSchedules + days["2031-06-02"]["id"].dump() + "/", {{"weekend", false}}).status, 200);
    // Nine working days plus 7 and 2 June make eleven: 11000.
    EXPECT_EQ(order(s, id)["price_discount"], "11000.00");
    list = rows(s, id);
    EXPECT_EQ(daysOff(list), "04 08 14 15");
    EXPECT_EQ(byDate(list)["2031-06-07"]["amount"], "1000.00");

    // A non-boolean weekend is refused under that field, an empty body is refused too, and an
    // unknown row gives 404.
    auto wrong = s.patch(kSchedules + days["2031-06-05"]["id"].dump() + "/", {{"weekend", "yes"}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_TRUE(wrong.json().contains("weekend"));
    EXPECT_EQ(s.patch(kSchedules + days["2031-06-05"]["id"].dump() + "/", json::object()).status, 400);
    EXPECT_EQ(s.patch(kSchedules + "999999999/", {{"weekend", true}}).status, 404);
}

// Marks on rows survive rebuilds caused by changing the period or the pattern. They are lost only
// when their date drops out of the period.
TEST(OrderSchedule, MarksOutliveRebuildsUntilTheirDateLeavesThePeriod) {
    auto s = emptyTenant();
    long long id = fiveTwoOrder(s, "1000");
    const std::string path = kOrders + std::to_string(id) + "/";
    auto days = byDate(rows(s, id));
    // 4 June, a Wednesday, is marked off and 8 June, a Sunday, is marked working.
    ASSERT_EQ(s.patch(kSchedules + days["2031-06-04"]["id"].dump() + "/", {{"weekend", true}}).status, 200);
    ASSERT_EQ(s.patch(kSchedules + days["2031-06-08"]["id"].dump() + "/", {{"weekend", false}}).status, 200);

    // A week longer: the marks stay, the new dates follow the pattern.
    ASSERT_EQ(s.patch(path, {{"rent_end", "2031-06-23T05:00:00Z"}}).status, 200);
    auto list = rows(s, id);
    ASSERT_EQ(list.size(), 22u);
    // The new dates up to 23 June follow 5/2, resting on 21 and 22 June; 8 June stays working
    // because of its mark.
    EXPECT_EQ(daysOff(list), "02 04 07 14 15 21 22");
    EXPECT_EQ(byDate(list)["2031-06-04"]["id"], days["2031-06-04"]["id"]);  // the same rows, not new ones

    // A new pattern leaves marked days alone.
    ASSERT_EQ(s.patch(weekdayPath(id), {{"work_days", 6}, {"rest_days", 1}, {"rest_weekdays", {6}}}).status, 200);
    // The 6/1 pattern rests only on Sunday. Saturdays 7, 14 and 21 turn working and Sundays 15 and
    // 22 rest, while 4 and 8 June keep their marks.
    EXPECT_EQ(daysOff(rows(s, id)), "02 04 15 22");

    // The start moves past the marked dates: their rows go, and they come back unmarked.
    ASSERT_EQ(s.patch(path, {{"rent_start", "2031-06-09T05:00:00Z"}}).status, 200);
    // Starting on 9 June removes the rows of 2 to 8 June along with their marks.
    EXPECT_EQ(rows(s, id).front()["date"], "2031-06-09");
    ASSERT_EQ(s.patch(path, {{"rent_start", kStart}}).status, 200);
    list = rows(s, id);
    ASSERT_EQ(list.size(), 22u);
    // The rows are rebuilt from the pattern alone. 4 June now works and 8 June, a Sunday, rests; 2
    // June rests as the free first day.
    EXPECT_EQ(daysOff(list), "02 08 15 22");
}

// A plain order has neither rows nor a pattern. Changing a daily order's type drops them, and
// changing it back restores them.
TEST(OrderSchedule, OnlyDailyOrdersHaveAPatternAndRows) {
    auto s = emptyTenant();
    long long span = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}});
    ASSERT_EQ(bulkCreate(s, {line(span, freshUnit(s), "1000")}).status, 201);
    EXPECT_EQ(rows(s, span).size(), 0u);
    auto refused = s.get(weekdayPath(span));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["code"], "order_not_daily");
    EXPECT_EQ(s.patch(weekdayPath(span), {{"work_days", 5}}).status, 400);
    EXPECT_TRUE(order(s, span)["weekday"].is_null());
    // With no days off, all 14 days at 1000 are charged.
    EXPECT_EQ(order(s, span)["price_discount"], "14000.00");

    // Switching a daily order away drops its rows and its days off; back again, they return.
    long long daily = fiveTwoOrder(s, "1000");
    const std::string path = kOrders + std::to_string(daily) + "/";
    ASSERT_EQ(s.patch(path, {{"type", 0}}).status, 200);
    EXPECT_EQ(rows(s, daily).size(), 0u);
    EXPECT_EQ(order(s, daily)["price_discount"], "14000.00");
    EXPECT_TRUE(order(s, daily)["weekday"].is_null());
    EXPECT_EQ(s.get(weekdayPath(daily)).status, 400);
    // The 5/2 pattern outlived the switch away: the rebuilt rows show its days off, and work_days
    // reads back as 5.
    ASSERT_EQ(s.patch(path, {{"type", 1}}).status, 200);
    EXPECT_EQ(daysOff(rows(s, daily)), "02 07 08 14 15");
    EXPECT_EQ(order(s, daily)["price_discount"], "10000.00");
    EXPECT_EQ(order(s, daily)["weekday"]["work_days"], 5);
}

// Another tenant sees none of a's rows or pattern and gets 404; a courier of a gets read access
// only.
TEST(OrderSchedule, RowsAndPatternsStayWithinTheirTenantAndRights) {
    auto a = emptyTenant();
    long long id = fiveTwoOrder(a, "1000");
    auto days = rows(a, id);
    const std::string row = kSchedules + days[3]["id"].dump() + "/";

    // The demo session belongs to a different tenant from a.
    auto b = Session::demo();
    // Filtering by a's order id yields no rows for b rather than an error.
    EXPECT_EQ(b.get(kSchedules + "?request=" + std::to_string(id)).json()["results"].size(), 0u);
    EXPECT_EQ(b.get(row).status, 404);
    EXPECT_EQ(b.patch(row, {{"weekend", true}}).status, 404);
    EXPECT_EQ(b.get(weekdayPath(id)).status, 404);
    EXPECT_EQ(b.patch(weekdayPath(id), {{"work_days", 1}}).status, 404);

    // A courier reads the schedule but changes neither it nor the pattern.
    auto courier = clients::member(a, "courier");
    EXPECT_EQ(courier.get(row).status, 200);
    EXPECT_EQ(courier.get(weekdayPath(id)).status, 200);
    EXPECT_EQ(courier.patch(row, {{"weekend", true}}).status, 403);
    EXPECT_EQ(courier.patch(weekdayPath(id), {{"work_days", 1}}).status, 403);
    // After all the refused writes, the days off and the pattern are still those set by
    // fiveTwoOrder.
    EXPECT_EQ(daysOff(rows(a, id)), "02 07 08 14 15");
    EXPECT_EQ(a.get(weekdayPath(id)).json()["work_days"], 5);
}

// The demo tenant holds exactly one daily order, on 5/2 and with a client, whose 15 rows add up to
// its price.
TEST(OrderSchedule, TheDemoHasADailyOrderWithItsSchedule) {
    auto s = Session::demo();
    auto list = s.get(kOrders + "?type=1").json();
    // Accepts either a bare array or a paginated reply with "results".
    const json& found = list.is_array() ? list : list["results"];
    ASSERT_EQ(found.size(), 1u);
    const json& o = found[0];
    EXPECT_EQ(o["weekday"]["work_days"], 5);
    EXPECT_EQ(o["weekday"]["rest_weekdays"], json({5, 6}));
    EXPECT_FALSE(o["client"].is_null());
    auto days = rows(s, o["id"]);
    EXPECT_EQ(days.size(), 15u);
    // Both sides are printed through Decimal, so the comparison does not depend on how the price
    // string is written.
    EXPECT_EQ(sum(days).toString(), Decimal::parse(o["price_discount"].get<std::string>())->toString());
}

// Prices a service line per day alongside the unit, without a pattern and then with 5/2, and
// checks that the rows cover both.
TEST(OrderSchedule, ServiceLinesAreChargedWithoutTheDaysOffOfAPattern) {
    auto s = emptyTenant();
    long long id = createOrder(s, {{"rent_start", kStart}, {"rent_end", kEnd}, {"type", 1}});
    ASSERT_EQ(bulkCreate(s, {line(id, freshUnit(s), "1000")}).status, 201);
    // The service is written directly to the database at 100 for each one-day period. It is only
    // priced once the order is changed.
    TestService::instance().connect()->query(
        "INSERT INTO order_services (tenant_id, order_id, tarif_price, tarif_duration) VALUES (?, ?, '100', '1 00:00:00')",
        {s.tenantId, id});
    // Priced again by a change of the order.
    ASSERT_EQ(s.patch(kOrders + std::to_string(id) + "/", {{"unique_id", "D-1"}}).status, 200);
    // Without a pattern only the free first day rests, and services run the whole 14 days.
    auto o = order(s, id);
    // 14 days at 1000 for the unit and 14 at 100 for the service.
    EXPECT_EQ(o["price_inventory"], "14000.00");
    EXPECT_EQ(o["price_service"], "1400.00");

    // 5/2: the first day from 10:00 and four whole weekend days come off: 9 days 10 hours, 10 started days.
    ASSERT_EQ(s.patch(weekdayPath(id), {{"work_days", 5}, {"rest_days", 2}, {"rest_weekdays", {5, 6}}}).status, 200);
    o = order(s, id);
    // Ten working days at 1000 for the unit; the service gets 100 for each of 10 started days.
    EXPECT_EQ(o["price_inventory"], "10000.00");
    EXPECT_EQ(o["price_service"], "1000.00");
    EXPECT_EQ(o["price_discount"], "11000.00");
    // The rows add up to the unit and service prices together.
    EXPECT_EQ(sum(rows(s, id)).toString(), "11000.00");
}
