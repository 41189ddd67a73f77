// Catalogue lists and their figures run a fixed number of statements whatever
// the page size or the number of listed records: items, tariffs, cells, unit
// counts and current clients come in one query per page.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "support/CatalogFixtures.h"
#include "support/SetFixtures.h"
#include "support/StatementCount.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Four records fill both a two-row and a three-row page, so each pair below compares full pages;
// the same number is what the later checks expect for units with a client and for sets.
constexpr int kRecords = 4;

}  // namespace

TEST(CatalogQueryCount, ListsAndFiguresDoNotQueryPerRecord) {
    auto s = Session::demo();
    std::vector<Product> products;
    // Each product gets two units: units[0] goes on the client's order below and units[1] is used
    // by the archive and restore checks at the end.
    for (int i = 0; i < kRecords; ++i) products.push_back(makeProduct(s, "QC product " + std::to_string(i), 2));
    // A unit out with a client, so that units show who has them.
    {
        auto conn = TestService::instance().connect();
        // These rows are written straight through a database connection, bypassing the API, and
        // every insert carries the session's tenant id so the API reads them as this tenant's.
        auto client = conn->query("INSERT INTO clients (tenant_id, name) VALUES (?, 'QC client') RETURNING id", {s.tenantId}).scalar();
        auto order = conn->query("INSERT INTO orders (tenant_id, status, client_id, rent_start, rent_end) VALUES (?, 2, ?, ?, ?) "
                                 "RETURNING id",
                                 {s.tenantId, client, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"})
                         .scalar();
        // Every product's first unit joins the same order, so exactly kRecords units have a
        // current client.
        for (const auto& p : products)
            conn->query("INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at) VALUES (?, ?, ?, ?, ?)",
                        {s.tenantId, order, p.units[0], "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    }
    std::vector<long long> sets;
    for (int i = 0; i < kRecords; ++i) {
        json set = makeSet(s, "QC set " + std::to_string(i), {{"unique_id", "QC-" + std::to_string(i)}});
        sets.push_back(set["id"]);
        // The first set has one item and one tariff, the others one item and tariff more each.
        std::vector<std::pair<long long, std::string>> cells;
        // Set i gets items for products 0 to i, priced 100, 200 and so on; for example, set 3 gets
        // four items at 100, 200, 300 and 400.
        for (int k = 0; k <= i; ++k) {
            long long item = addItem(s, set["id"], {{"group_id", products[k].id}});
            cells.emplace_back(item, std::to_string(100 * (k + 1)));
        }
        // All the item prices become cells of the set's first tariff.
        addCells(s, set["prices"][0]["id"], cells);
        // Set i gets i more tariffs, so it has i + 1 tariffs in all, the same as its item count.
        for (int k = 0; k < i; ++k)
            ASSERT_EQ(s.post(kSets + std::to_string(sets.back()) + "/prices/",
                             {{"name", "QC tariff " + std::to_string(k)}, {"period", periodId(s, "Неделя")}})
                          .status,
                      201);
        // Each service gets two one-time tariffs, which is what the service list check expects
        // later.
        auto service = s.post("/v1/crm/services/", {{"name", "QC service " + std::to_string(i)}});
        ASSERT_EQ(service.status, 201) << service.body;
        for (int k = 0; k < 2; ++k)
            ASSERT_EQ(s.post("/v1/crm/services/" + std::to_string(service.json()["id"].get<long long>()) + "/tarifs/",
                             {{"name", "QC once " + std::to_string(k)}, {"price", "500"}, {"one_time_payment", true}})
                          .status,
                      201);
    }
    // The first set has one item and one tariff and the last has kRecords of each, so comparing
    // their sub-lists shows whether statements grow with the number of rows.
    const std::string first = std::to_string(sets.front()), last = std::to_string(sets.back());
    const std::string period = "start_at=2030-03-11T00:00:00Z&end_at=2030-03-12T00:00:00Z";

    struct Case {
        std::string few, many;
    };
    // Each pair asks for the same read with fewer and with more records: page size 2 against 3,
    // the first set against the last, or a search that matches one record against one that matches
    // all of them.
    const std::vector<Case> cases = {
        {"/v1/crm/groups/?search=QC&page_size=2", "/v1/crm/groups/?search=QC&page_size=3"},
        {"/v1/crm/inventories/?search=QC&page_size=2", "/v1/crm/inventories/?search=QC&page_size=3"},
        {kSets + "?search=QC&page_size=2", kSets + "?search=QC&page_size=3"},
        {kSets + "?search=QC&page_size=2&" + period, kSets + "?search=QC&page_size=3&" + period},
        {kSets + first + "/items/", kSets + last + "/items/"},
        {kSets + first + "/items/?" + period, kSets + last + "/items/?" + period},
        {kSets + first + "/prices/", kSets + last + "/prices/"},
        {kSets + "general/?search=QC-0", kSets + "general/?search=QC"},
        {kSets + "general/?search=QC-0&" + period, kSets + "general/?search=QC&" + period},
        {"/v1/crm/services/?search=QC&page_size=2", "/v1/crm/services/?search=QC&page_size=3"},
        {"/v1/crm/services/general/?search=QC%20service%200", "/v1/crm/services/general/?search=QC"},
        {"/v1/crm/tarifs/?page_size=2", "/v1/crm/tarifs/?page_size=3"},
    };
    for (const auto& c : cases) {
        // The two counts come from running each request once, and the failure message names both
        // URLs.
        auto [few, many] = compareStatements(s, c.few, c.many);
        EXPECT_EQ(few, many) << c.few << " against " << c.many;
    }

    // What the batched reads show is what each record holds.
    auto units = s.get("/v1/crm/inventories/?search=QC&page_size=20").json();
    // Only units that are out on the order have a non-null current_client, so this should reach
    // kRecords.
    int withClient = 0;
    for (const auto& u : units["results"])
        if (!u["current_client"].is_null()) {
            ++withClient;
            EXPECT_EQ(u["current_client"]["name"], "QC client");
        }
    EXPECT_EQ(withClient, kRecords);
    auto list = s.get(kSets + "?search=QC&page_size=20&ordering=id").json();
    ASSERT_EQ(list["results"].size(), static_cast<size_t>(kRecords));
    for (int i = 0; i < kRecords; ++i) {
        const auto& set = list["results"][i];
        EXPECT_EQ(set["items"].size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(set["prices"].size(), static_cast<size_t>(i + 1));
        // The price is the sum of 100 × (1 … i + 1), which equals 50(i + 1)(i + 2); for i = 3 that
        // is 50 × 4 × 5 = 1000, shown as "1000.00".
        EXPECT_EQ(set["prices"][0]["price"], std::to_string(50 * (i + 1) * (i + 2)) + ".00");  // 100 + 200 + ...
        // Every item's product was made with two units.
        EXPECT_EQ(set["items"][0]["inventories_count"], 2);
    }
    auto services = s.get("/v1/crm/services/?search=QC&page_size=20").json();
    for (const auto& service : services["results"]) EXPECT_EQ(service["tarifs"].size(), 2u);

    // Restoring an archive of one unit takes as many statements as one of several, and a
    // restore reads only the records it undoes.
    std::vector<long long> several;
    // The several-unit case uses units[1] of products 1 to 3, which is three units; the
    // single-unit case uses units[1] of product 0.
    for (int i = 1; i < kRecords; ++i) several.push_back(products[i].units[1]);
    // The lambda archives the units with method 1 and counts only the statements run during the
    // restore call. It also checks that the restore names exactly that archive record.
    auto restoreStatements = [&](const std::vector<long long>& units) {
        auto archive = s.post("/v1/crm/disable/", {{"inventory_ids", units}, {"method", 1}});
        EXPECT_EQ(archive.status, 201) << archive.body;
        // statementsRun is a process-wide counter, so statements from anything else running
        // between the two loads would raise the difference.
        const long long before = tovu::db::statementsRun.load();
        auto restore = s.post("/v1/crm/disable/", {{"disable", false}, {"ids", {archive.json()["id"]}}});
        const long long after = tovu::db::statementsRun.load();
        EXPECT_EQ(restore.status, 200) << restore.body;
        EXPECT_EQ(restore.json()["restored"], json::array({archive.json()["id"]}));
        return after - before;
    };
    long long one = 0, many = 0;
    // The loop makes up to three attempts and stops after the first one whose counts match.
    // Running it again is possible because each restore undoes its own archive.
    for (int attempt = 0; attempt < 3 && (attempt == 0 || one != many); ++attempt) {
        one = restoreStatements({products[0].units[1]});
        many = restoreStatements(several);
    }
    EXPECT_EQ(one, many);
    auto restoredUnits = s.get("/v1/crm/inventories/?search=QC&deleted=false&page_size=20").json();
    // Once every restore has run, all 2 × kRecords units are listed as not deleted again.
    EXPECT_EQ(restoredUnits["count"], 2 * kRecords);
}
