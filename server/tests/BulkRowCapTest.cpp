// Bulk requests write at most 1,000 rows each: a larger one is refused before
// anything is written, with a message that names the limit.
#include <gtest/gtest.h>

#include "OrderFixtures.h"
#include "support/CatalogFixtures.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Sends each bulk route more than 1,000 rows and expects a 400 with code too_many_rows and 1000 in
// its detail. A direct SQL count then shows that no tariff was written. rows builds a JSON array
// of n copies of one row, and tariffCount counts the tenant's tariffs straight from the tariffs
// table. A final bulk_create of exactly 1000 rows must succeed and add exactly 1000 tariffs.
json rows(size_t n, const json& row) { return json(std::vector<json>(n, row)); }

long long tariffCount(const Session& s) {
    auto r = TestService::instance().connect()->query("SELECT COUNT(*) FROM tariffs WHERE tenant_id = ?", {s.tenantId});
    return tovu::db::asInt(r.scalar());
}

}  // namespace

TEST(BulkRowCap, EveryBulkRouteRefusesMoreThanAThousandRows) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Штатив", 1);
    const json tariff = {{"inventory_group", p.id}, {"name", "Сутки"}, {"price", "100"},
                         {"time_period", periodId(s, "Сутки")}};
    struct Case {
        std::string path;
        json body;
    };
    // The combined tarifs/bulk case has 600 adds and 401 edits, so the limit applies to the two
    // lists together, not to each one alone.
    const std::vector<Case> cases = {
        {"/v1/crm/tarifs/bulk_create/", {{"tarifs", rows(1001, tariff)}}},
        {"/v1/crm/tarifs/bulk_update/", {{"tarifs", rows(1001, {{"id", 1}, {"price", "1"}})}}},
        {"/v1/crm/tarifs/bulk/", {{"add", rows(600, tariff)}, {"edit", rows(401, {{"id", 1}, {"price", "1"}})}}},
        {"/v1/crm/requests/inventories/bulk_create/", {{"inventories", rows(1001, json::object())}}},
        {"/v1/crm/requests/inventories/bulk_update/", {{"inventories", rows(1001, json::object())}}},
        {"/v1/crm/requests/inventories/bulk_delete/", {{"ids", rows(1001, 1)}}},
        {"/v1/crm/inventories/bulk_update/", {{"id", p.id}, {"inventories", rows(1001, p.units[0])}}},
        {"/v1/crm/inventories/transfer/", {{"rental_point", firstPointId(s)}, {"inventories", rows(1001, p.units[0])}}},
        {"/v1/crm/integrations/bulk_connect/", {{"items", rows(1001, {{"slug", "sms"}})}}},
    };
    const long long tariffsBefore = tariffCount(s);
    for (const auto& c : cases) {
        auto r = s.post(c.path, c.body);
        EXPECT_EQ(r.status, 400) << c.path << " " << r.body.substr(0, 300);
        EXPECT_EQ(r.json().value("code", ""), "too_many_rows") << c.path << " " << r.body.substr(0, 300);
        EXPECT_NE(r.json().value("detail", "").find("1000"), std::string::npos) << r.body.substr(0, 300);
    }
    // A refused request that had written even part of its rows would change this count.
    EXPECT_EQ(tariffCount(s), tariffsBefore);

    // A thousand rows is still one request.
    auto full = s.post("/v1/crm/tarifs/bulk_create/", {{"tarifs", rows(1000, tariff)}});
    ASSERT_EQ(full.status, 201) << full.body.substr(0, 300);
    EXPECT_EQ(full.json().size(), 1000u);
    EXPECT_EQ(tariffCount(s), tariffsBefore + 1000);
}
