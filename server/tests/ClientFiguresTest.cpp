// A client's figures (orders count, totals, debts) follow every change of the
// client's orders: lines, services, discount rows, client changes, overdue
// control and archiving.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"
#include "orders/ExceedJob.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// The four figures of a client card compared as one value. The defaulted == and the << below let
// gtest print both sides on a mismatch.
struct Figures {
    long long count;
    std::string amount, debt, overdue;
    bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Figures& f) {
    return os << "{" << f.count << ", " << f.amount << ", " << f.debt << ", " << f.overdue << "}";
}

Figures figures(const Session& s, long long client) {
    auto c = s.get(clients::clientPath(client)).json();
    return {c["orders_count"], c["orders_amount"], c["orders_debt_amount"], c["overdue_rentals_amount"]};
}

}  // namespace

TEST(ClientFigures, FollowAnOrderThroughItsChanges) {
    auto s = emptyTenant();
    long long anna = clients::createClient(s, {{"name", "Анна Ким"}, {"phone", clients::phone(301)}})["id"];
    long long boris = clients::createClient(s, {{"name", "Борис Ли"}, {"phone", clients::phone(302)}})["id"];
    const long long now = tovu::nowSeconds();
    // Status 2, from one day ago to 23 hours ahead, makes 47 hours.
    long long id = createOrder(s, {{"client", anna}, {"status", 2}, {"rent_start", tovu::isoFromSeconds(now - 86400)},
                                   {"rent_end", tovu::isoFromSeconds(now - 3600 + 86400)}});
    const Figures none{0, "0.00", "0.00", "0.00"};
    // A new order counts at once, with zero money.
    EXPECT_EQ(figures(s, anna), (Figures{1, "0.00", "0.00", "0.00"}));

    auto rule = s.post("/v1/crm/discounts/", {{"name", "Постоянным"}, {"discount", "10"}, {"discount_type", 0}});
    ASSERT_EQ(rule.status, 201) << rule.body;
    const std::string path = kOrders + std::to_string(id) + "/";
    struct Step {
        std::string what;
        std::function<int()> change;
        long long client;
        Figures expected;
    };
    // The steps run in order, each building on the ones before. Each step's lambda returns an HTTP
    // status, which must be below 300, and then the figures of that step's client are checked.
    const std::vector<Step> steps = {
        // Two days (47 hours) at 1000 a day.
        {"a line", [&] { return bulkCreate(s, {line(id, freshUnit(s), "1000")}).status; }, anna,
         {1, "2000.00", "2000.00", "0.00"}},
        {"a service",
         [&] {
             return s.post("/v1/crm/requests/services/",
                           {{"request", id}, {"tarif_price", "500"}, {"tarif_duration", ""}}).status;
         },
         anna, {1, "2500.00", "2500.00", "0.00"}},
        {"a rule row (10 %)",
         [&] {
             // The 10 % rule takes 250 off 2500, leaving 2250.
             return s.post("/v1/crm/requests/discounts/",
                           {{"request", id}, {"type", 0}, {"discount", rule.json()["id"]}, {"discount_amount", "0"}}).status;
         },
         anna, {1, "2250.00", "2250.00", "0.00"}},
        {"another client", [&] { return s.patch(path, {{"client", boris}}).status; }, anna, none},
        {"the new client", [] { return 200; }, boris, {1, "2250.00", "2250.00", "0.00"}},
        {"overdue control",
         [&] {
             // Moves the end to a minute before `now` directly in the table, then runs the overdue
             // job with the same `now`. The job sets status 6, and the whole 2250 becomes overdue.
             auto conn = TestService::instance().connect();
             conn->query("UPDATE orders SET rent_end = ? WHERE id = ?", {tovu::isoFromSeconds(now - 60), id});
             tovu::orders::ExceedJob::runOnce(*conn, now);
             return order(s, id)["status"] == 6 ? 200 : 500;
         },
         boris, {1, "2250.00", "2250.00", "2250.00"}},
        {"archived", [&] { return s.del(path).status; }, boris, none},
        {"restored", [&] { return s.del(path + "archive/").status; }, boris, {1, "2250.00", "2250.00", "2250.00"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        int status = step.change();
        EXPECT_LT(status, 300);
        EXPECT_EQ(figures(s, step.client), step.expected);
    }
}

TEST(ClientFigures, OrdersNameTheirClientsOnTheListButNotOthersOfAnotherTenant) {
    auto s = emptyTenant();
    auto client = clients::createClient(s, {{"name", "Динара Сейткали"}, {"phone", clients::phone(303)}});
    long long id = createOrder(s, {{"client", client["id"]}});
    createOrder(s, json::object());
    auto page = s.get(kOrders).json();
    ASSERT_EQ(page["count"], 2);
    // The order created second, without a client, is listed first with a null client. The other
    // order carries id, name and phone.
    EXPECT_EQ(page["results"][0]["client"], nullptr);
    EXPECT_EQ(page["results"][1]["client"],
              (json{{"id", client["id"]}, {"name", "Динара Сейткали"}, {"phone", client["phone"]}}));
    EXPECT_EQ(order(s, id)["client"], client["id"]);  // the card carries the id

    auto other = Session::demo();
    // Another tenant cannot put this client on its order, and gets a "client" error.
    auto foreign = other.post(kOrders, {{"client", client["id"]}});
    EXPECT_EQ(foreign.status, 400);
    EXPECT_TRUE(foreign.json().contains("client")) << foreign.body;
}
