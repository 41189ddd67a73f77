// The amount of an order's rule rows is the service's: it follows every change
// of the rows and the lines, and an order-wide fixed rule takes it off the total.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "OrderFixtures.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

const std::string kRows = "/v1/crm/requests/discounts/";

// Creates a rule and throws on any status other than 201, so a failure stops the test with the
// reply body instead of going on with a bad id.
long long rule(const Session& s, const std::string& value, int type) {
    auto r = s.post("/v1/crm/discounts/", {{"name", "Правило " + value}, {"discount", value}, {"discount_type", type}});
    if (r.status != 201) throw std::runtime_error("cannot create rule: " + r.body);
    return r.json()["id"];
}

// Stored amounts of the order's rows by row id.
std::map<long long, std::string> rowAmounts(const Session& s, long long order) {
    // Keyed by row id, so the comparison ignores the order of the list.
    std::map<long long, std::string> out;
    for (auto& row : s.get(kRows + "?request=" + std::to_string(order)).json())
        out[row["id"].get<long long>()] = row["discount_amount"];
    return out;
}

}  // namespace

TEST(DiscountRowAmounts, RuleRowsCarryWhatTheirRuleComesToOnTheOrder) {
    auto s = emptyTenant();
    // Two rules: a fixed 500 (type 1) and 10 percent (type 0).
    const long long fixed = rule(s, "500", 1), tenPercent = rule(s, "10", 0);
    // Two days.
    long long id = createOrder(s, {{"rent_start", "2031-08-01T10:00:00Z"}, {"rent_end", "2031-08-03T10:00:00Z"}});
    // One line at 1000 per day over two days comes to 2000 before any rule.
    auto created = bulkCreate(s, with(line(id, freshUnit(s), "1000"), {{"key", "a"}}));
    ASSERT_EQ(created.status, 201) << created.body;
    const long long lineId = created.json()[0]["id"];
    // Row ids are set inside steps and read by later lambdas through the reference capture, so the
    // steps must run in this order.
    long long fixedRow = 0, percentRow = 0, manualRow = 0;

    // change returns the HTTP status, due is the expected order total after discounts, and amounts
    // is a lambda so row ids are read only after the steps have set them.
    struct Step {
        std::string what;
        std::function<int()> change;
        std::string due;
        std::function<std::map<long long, std::string>()> amounts;
    };
    const std::vector<Step> steps = {
        {"an order-wide fixed rule, sent with no amount, takes its value off",
         [&] {
             auto r = s.post(kRows, {{"request", id}, {"type", 0}, {"discount", fixed}, {"discount_amount", "0"},
                                     {"destination", "request"}});
             // The 0 default keeps a failed create from throwing; the mismatch then shows in the
             // amounts check.
             fixedRow = r.json().value("id", 0LL);
             return r.status;
         },
         "1500.00", [&] { return std::map<long long, std::string>{{fixedRow, "500.00"}}; }},
        {"an order-wide percentage rule shows its share of the lines",
         [&] {
             // 10 percent of 2000 is 200, so the total is 2000 - 500 - 200 = 1300.
             auto r = s.post(kRows, {{"request", id}, {"type", 0}, {"discount", tenPercent}, {"destination", "request"}});
             percentRow = r.json().value("id", 0LL);
             return r.status;
         },
         "1300.00", [&] { return std::map<long long, std::string>{{fixedRow, "500.00"}, {percentRow, "200.00"}}; }},
        {"a hand-typed row keeps the amount typed",
         [&] {
             // A hand-typed 50 takes the total to 1250.
             auto r = s.post(kRows, {{"request", id}, {"type", 1}, {"discount_amount", "50"}, {"destination", "request"}});
             manualRow = r.json().value("id", 0LL);
             return r.status;
         },
         "1250.00",
         [&] {
             return std::map<long long, std::string>{{fixedRow, "500.00"}, {percentRow, "200.00"}, {manualRow, "50.00"}};
         }},
        {"a dearer line changes the percentage row's amount",
         [&] { return s.patch(kLines + std::to_string(lineId) + "/", {{"tarif_price", "2000"}}).status; }, "3050.00",
         [&] {
             return std::map<long long, std::string>{{fixedRow, "500.00"}, {percentRow, "400.00"}, {manualRow, "50.00"}};
         }},
        {"an amount sent for a rule row is the service's to decide",
         [&] { return s.patch(kRows + std::to_string(fixedRow) + "/", {{"discount_amount", "7"}}).status; }, "3050.00",
         [&] {
             return std::map<long long, std::string>{{fixedRow, "500.00"}, {percentRow, "400.00"}, {manualRow, "50.00"}};
         }},
        {"a row limited to the line holds the rule's value on it",
         [&] {
             // The row is limited to the line with destination 1, and both its amount and the
             // total stay the same.
             return s.patch(kRows + std::to_string(fixedRow) + "/", {{"request_inventory", lineId}, {"destination", 1}})
                 .status;
         },
         "3050.00",
         [&] {
             return std::map<long long, std::string>{{fixedRow, "500.00"}, {percentRow, "400.00"}, {manualRow, "50.00"}};
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Any 2xx status counts as success.
        EXPECT_LT(step.change(), 300);
        EXPECT_EQ(order(s, id)["price_discount"], step.due);
        EXPECT_EQ(rowAmounts(s, id), step.amounts());
    }
}
