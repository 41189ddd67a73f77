// Catalogue searches go through their index and answer as the row-by-row
// comparison did: any case, short words, wildcards as plain characters, every
// change followed, other tenants' records never found. The unit count of the
// unfiltered list is kept and follows every change.
#include <gtest/gtest.h>

#include "common/Text.h"
#include "support/CatalogFixtures.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

std::set<long long> found(const Session& s, const std::string& list, const std::string& search) {
    auto page = s.get(list + "?page_size=100&search=" + tovu::percentEncode(search));
    EXPECT_EQ(page.status, 200) << page.body;
    std::set<long long> ids;
    const json body = page.json();
    for (auto& rec : body["results"]) ids.insert(rec["id"].get<long long>());
    return ids;
}

const std::string kUnits = "/v1/crm/inventories/";
const std::string kProducts = "/v1/crm/groups/";
const std::string kTariffs = "/v1/crm/tarifs/";

}  // namespace

TEST(CatalogSearch, FindsByEveryIndexedValueAndFollowsChanges) {
    auto s = Session::demo();
    auto other = Session::demo();
    auto p = makeProduct(s, "Объектив Qz Sony 2470x", 2);
    makeProduct(other, "Объектив Qz Sony 2470x", 1);
    const long long unit = p.units[0];
    ASSERT_EQ(s.patch(kUnits + std::to_string(unit) + "/",
                      {{"unique_id", "SN-50%_x"}, {"car", {{"number", "777 ABC 02"}}}})
                  .status,
              200);
    auto tariff = s.post(kTariffs, {{"inventory_group", p.id}, {"name", "Әйел-Түн тариф"}, {"price", "900"},
                                    {"time_period", periodId(s, "Сутки")}});
    ASSERT_EQ(tariff.status, 201) << tariff.body;
    const long long weekend = tariff.json()["id"];

    struct Case {
        std::string list, search;
        std::set<long long> expected;
    };
    const std::vector<Case> cases = {
        {kUnits, "sn-50", {unit}},         // unique id, any case
        {kUnits, "%_", {unit}},            // wildcards are plain characters
        {kUnits, "abc 02", {unit}},        // plate: words one by one
        {kUnits, "qZ", {p.units[0], p.units[1]}},  // under three letters
        {kUnits, "объектив нет", {}},      // every word must be found
        {kProducts, "ОБЪЕКТИВ qz", {p.id}},
        {kProducts, "2470X", {p.id}},
        {kTariffs, "әйел", {weekend}},     // Kazakh letters fold too
        {kTariffs, "ӘЙЕЛ-тү", {weekend}},
    };
    for (const auto& k : cases) EXPECT_EQ(found(s, k.list, k.search), k.expected) << k.list << " " << k.search;

    ASSERT_EQ(s.patch(kUnits + std::to_string(unit) + "/", {{"unique_id", "K-1"}, {"car", nullptr}}).status, 200);
    ASSERT_EQ(s.patch(kProducts + std::to_string(p.id) + "/", {{"name", "Штатив"}}).status, 200);
    ASSERT_EQ(s.patch(kTariffs + std::to_string(weekend) + "/", {{"name", "Жұмыс-Qv"}}).status, 200);
    const std::vector<Case> after = {
        {kUnits, "sn-50", {}}, {kUnits, "abc", {}}, {kUnits, "k-1", {unit}},
        {kProducts, "штатив", {p.id}},
        {kTariffs, "әйел", {}}, {kTariffs, "жұмыс-qV", {weekend}},
    };
    for (const auto& k : after) EXPECT_EQ(found(s, k.list, k.search), k.expected) << k.list << " " << k.search;
}

TEST(CatalogSearch, KeptUnitCountFollowsEveryChange) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Счёт единиц", 3);
    // The unfiltered list shows the kept count; a filter counts the rows.
    auto kept = [&] { return s.get(kUnits + "?page=2&page_size=1").json()["count"].get<long long>(); };
    auto counted = [&] { return s.get(kUnits + "?page_size=1&created_at__gte=2000-01-01").json()["count"].get<long long>(); };
    EXPECT_EQ(kept(), counted());
    auto conn = TestService::instance().connect();
    conn->query("UPDATE inventories SET removed = ? WHERE id = ?", {true, p.units[0]});
    EXPECT_EQ(kept(), counted());
    conn->query("UPDATE inventories SET removed = ? WHERE id = ?", {false, p.units[0]});
    EXPECT_EQ(kept(), counted());
    conn->query("DELETE FROM inventories WHERE id = ?", {p.units[1]});
    EXPECT_EQ(kept(), counted());
}
