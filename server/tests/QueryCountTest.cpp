// Lists, searches, statistics and records run a fixed number of statements
// whatever their page size or the number of related rows: nothing is read row
// by row. Also the list paths rebuilt for scale (search served by an index,
// a page's rows chosen first, counts without needless joins) answer as before.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "db/Connection.h"
#include "support/CatalogFixtures.h"
#include "support/SetFixtures.h"
#include "support/StatementCount.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

constexpr int kRecords = 25;  // more than the small page, fewer than the large one

std::string withPage(const std::string& route, int size) {
    return route + (route.find('?') == std::string::npos ? "?" : "&") + "page=1&page_size=" + std::to_string(size);
}

// A tenant holding more than a small page of every kind of record.
struct Filled {
    Session s = Session::demo();
    long long bigOrder = 0, smallOrder = 0, client = 0, service = 0;

    Filled() {
        auto conn = TestService::instance().connect();
        const std::string tag = std::to_string(s.tenantId);
        for (int i = 0; i < kRecords; ++i) {
            client = clients::createClient(s, {{"name", "Счётчик " + std::to_string(i)},
                                               {"phone", clients::phone(static_cast<int>(s.tenantId % 1000) * 100 + i)}})["id"];
            auto user = conn->query("INSERT INTO users (email) VALUES (?) RETURNING id",
                                    {"count." + tag + "." + std::to_string(i) + "@example.com"});
            conn->query("INSERT INTO memberships (tenant_id, user_id) VALUES (?, ?)", {s.tenantId, user.scalar()});
            makeSet(s, "Комплект " + tag + " " + std::to_string(i));
            service = s.post("/v1/crm/services/", {{"name", "Услуга " + std::to_string(i)}}).json()["id"];
        }
        makeProduct(s, "Счётчик-" + tag, kRecords);
        for (int i = 0; i < kRecords / 2; ++i) makeProduct(s, "Товар-" + tag + "-" + std::to_string(i), 1);
        smallOrder = orders::createOrder(s, {{"client", client}});
        bigOrder = orders::createOrder(s, {{"client", client}});
        json small = json::array(), big = json::array();
        for (int i = 0; i < kRecords; ++i) {
            if (i < 2) small.push_back(orders::line(smallOrder, orders::freshUnit(s), "100"));
            big.push_back(orders::line(bigOrder, orders::freshUnit(s), "100"));
        }
        EXPECT_EQ(orders::bulkCreate(s, small).status, 201);
        EXPECT_EQ(orders::bulkCreate(s, big).status, 201);
        for (int i = 0; i < kRecords; ++i) orders::createOrder(s, {{"client", client}, {"unique_id", "Q-" + std::to_string(i)}});
    }
};

}  // namespace

TEST(QueryCount, ListsRunTheSameStatementsForSmallAndLargePages) {
    Filled f;
    const std::string lists[] = {
        "/v1/crm/clients/",
        "/v1/crm/clients/?search=%D1%81%D1%87%D1%91",  // "счё"
        "/v1/crm/clients/?search=7776",
        "/v1/crm/clients/?ordering=iin",
        "/v1/crm/requests/",
        "/v1/crm/requests/?search=Q-",
        "/v1/crm/requests/inventories/",
        "/v1/crm/users/",
        "/v1/crm/users/?search=count",
        "/v1/crm/groups/",
        "/v1/crm/inventories/",
        "/v1/crm/inventories/sets/",
        "/v1/crm/services/",
        "/v1/crm/tarifs/",
    };
    for (const auto& route : lists) {
        const auto small = withPage(route, 20), large = withPage(route, 200);
        ASSERT_GT(f.s.get(large).json()["results"].size(), 20u) << route << " needs more records in the fixture";
        auto [a, b] = compareStatements(f.s, small, large);
        // The large page holds every record, so its count comes from its rows (one statement
        // fewer), and a page may need one lookup more for what some of its rows hold; one
        // statement per row would add five.
        EXPECT_LE(std::abs(a - b), 1) << route << ": " << a << " statements for 20 records, " << b << " for 200";
    }
}

TEST(QueryCount, RecordsAndStatisticsDoNotGrowWithTheirRows) {
    Filled f;
    const std::string id = "/v1/crm/requests/", big = std::to_string(f.bigOrder), small = std::to_string(f.smallOrder);
    struct Case {
        std::string few, many;
    };
    const Case cases[] = {
        {id + small + "/", id + big + "/"},
        {"/v1/crm/requests/inventories/?request=" + small, "/v1/crm/requests/inventories/?request=" + big},
        {"/v1/crm/clients/general/?search=7776100", "/v1/crm/clients/general/"},
        {"/v1/crm/requests/counts/?search=Q-1", "/v1/crm/requests/counts/"},
        {"/v1/crm/requests/amount/?search=Q-1", "/v1/crm/requests/amount/"},
    };
    for (const auto& c : cases) {
        auto [a, b] = compareStatements(f.s, c.few, c.many);
        EXPECT_EQ(a, b) << c.few << " vs " << c.many;
    }
}
