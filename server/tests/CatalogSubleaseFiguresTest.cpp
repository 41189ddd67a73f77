// The figures the catalogue shows about subleased units and a unit's rentals:
// the products' sublease mark and filters, the statistics' two blocks and the
// unit summary.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "support/CatalogFixtures.h"

using namespace tovu::test;
using nlohmann::json;

TEST(SubleaseFigures, ProductsAndStatisticsShowUnitsSubleasedToday) {
    auto s = Session::demo();
    auto leased = makeProduct(s, "Sublease Kia", 3);
    auto own = makeProduct(s, "Sublease Lada", 2);
    auto past = makeProduct(s, "Sublease Niva", 1);
    // The session's own user is the sublease partner, and its id as a string is used as the filter
    // value.
    const std::string partner = std::to_string(s.userId);
    // This sublease has no dates, while the next one ended in 2020. By the test's name, only the
    // first counts as subleased today.
    ASSERT_EQ(s.post("/v1/crm/subleases/", {{"inventory", leased.units[0]}, {"user", s.userId}, {"percent", "30"}}).status, 201);
    ASSERT_EQ(s.post("/v1/crm/subleases/", {{"inventory", past.units[0]}, {"user", s.userId}, {"percent", "30"},
                                            {"start_at", "2020-01-01"}, {"end_at", "2020-12-31"}})
                  .status,
              201);

    const std::string groups = "/v1/crm/groups/?search=Sublease";
    std::map<long long, bool> marks;
    const json page = s.get(groups).json();
    // The has_sublease mark is read from each product on the list page that the "Sublease" search
    // returns.
    for (auto& g : page["results"]) marks[g["id"].get<long long>()] = g["has_sublease"];
    // The product whose sublease is over is marked false, the same as a product that never had
    // one.
    EXPECT_EQ(marks, (std::map<long long, bool>{{leased.id, true}, {own.id, false}, {past.id, false}}));
    EXPECT_EQ(s.get("/v1/crm/groups/" + std::to_string(leased.id) + "/").json()["has_sublease"], true);

    struct Case {
        std::string query;
        std::set<long long> products;
    };
    // An id shifted by 100000 is expected to match no partner, so that filter returns no products.
    const std::vector<Case> filters = {
        {"&has_sublease=true", {leased.id}},
        {"&has_sublease=false", {own.id, past.id}},
        {"&sublease_user=" + partner, {leased.id}},
        {"&sublease_user=" + std::to_string(s.userId + 100000), {}},
    };
    for (const auto& c : filters) EXPECT_EQ(clients::ids(s.get(groups + c.query).json()), c.products) << c.query;
    // A sublease_user value that is not a number is rejected rather than matching nothing.
    EXPECT_EQ(s.get(groups + "&sublease_user=nobody").status, 400);

    // The two blocks split the units: the subleased ones and the company's own.
    auto stats = s.get("/v1/crm/inventories/general/?group=" + std::to_string(leased.id) + "&disabled=false").json();
    // The leased product has three units: two are the company's own and one is subleased, and all
    // of them are free.
    EXPECT_EQ(stats["company"]["count"], 2);
    EXPECT_EQ(stats["company"]["count_free"], 2);
    EXPECT_EQ(stats["sublease"]["count"], 1);
    EXPECT_EQ(stats["sublease"]["count_free"], 1);
    // Even with no disabled filter, a product without subleases has an empty sublease block.
    auto plain = s.get("/v1/crm/inventories/general/?group=" + std::to_string(own.id)).json();
    EXPECT_EQ(plain["company"]["count"], 2);
    EXPECT_EQ(plain["sublease"]["count"], 0);
}

TEST(UnitSummary, NamesTheClientWhoRentedTheUnitMost) {
    auto s = orders::emptyTenant();
    auto p = makeProduct(s, "Summary Canon", 1);
    const long long unit = p.units[0];
    const json anna = clients::createClient(s, {{"name", "Анна Summary"}, {"phone", clients::phone(811)}});
    const json boris = clients::createClient(s, {{"name", "Борис Summary"}, {"phone", clients::phone(812)}});
    // Each month prefix is completed with a day digit; for example, "2031-01-0" + "1T10:00:00Z"
    // gives the start 2031-01-01T10:00:00Z, and the end is the next day. Anna rents twice and
    // Boris once.
    const std::vector<std::pair<json, std::string>> rentals = {
        {anna, "2031-01-0"}, {boris, "2031-02-0"}, {anna, "2031-03-0"}};
    for (const auto& [client, month] : rentals) {
        long long id = orders::createOrder(s, {{"client", client["id"]}, {"status", 2}, {"rent_start", month + "1T10:00:00Z"},
                                               {"rent_end", month + "2T10:00:00Z"}});
        // Each order gets one line for the single unit at 1000.10.
        ASSERT_EQ(orders::bulkCreate(s, orders::line(id, unit, "1000.10")).status, 201);
    }
    auto summary = s.get("/v1/crm/inventories/" + std::to_string(unit) + "/general/");
    ASSERT_EQ(summary.status, 200) << summary.body;
    // Three rentals at 1000.10 each add up to 3000.30.
    EXPECT_EQ(summary.json()["rents_amount"], "3000.30");
    // Anna has two rentals against Boris's one, so she is the client named.
    EXPECT_EQ(summary.json()["most_rents"]["client"], (json{{"id", anna["id"]}, {"name", "Анна Summary"}}));
}
