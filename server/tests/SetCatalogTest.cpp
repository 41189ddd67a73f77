// Sets in the catalogue: items, tariffs and their price cells, availability
// in a period, validation, tenant isolation and archiving.
#include <gtest/gtest.h>

#include "support/CatalogFixtures.h"
#include "support/SetFixtures.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Builds a set route from kSets: path(5, "items/") gives kSets followed by "5/items/".
std::string path(long long setId, const std::string& rest = "") { return kSets + std::to_string(setId) + "/" + rest; }

// Returns a pointer into set, valid only while that json is unchanged, or null when no item has
// that id.
const json* itemOf(const json& set, long long itemId) {
    for (const auto& i : set["items"])
        if (i["id"] == itemId) return &i;
    return nullptr;
}

// A reserved order holding units in March 2030, written straight into its tables.
void book(const Session& s, const std::vector<long long>& units) {
    auto conn = TestService::instance().connect();
    // The order row and each unit's item row share one start and end, so every listed unit is held
    // for that single span, which overlaps kPeriod.
    auto id = conn->query("INSERT INTO orders (tenant_id, status, rent_start, rent_end) VALUES (?, 1, ?, ?) RETURNING id",
                          {s.tenantId, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"})
                  .scalar();
    for (long long unit : units)
        conn->query("INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at) VALUES (?, ?, ?, ?, ?)",
                    {s.tenantId, id, unit, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
}

const std::string kPeriod = "start_at=2030-03-11T00:00:00Z&end_at=2030-03-12T00:00:00Z";

}  // namespace

TEST(SetCatalog, ItemsTariffsAndCellsMakeTheTariffTotal) {
    auto s = Session::demo();
    // a and b have two units each and r one; the unit counts feed inventories_count.
    auto a = makeProduct(s, "Kit body", 2), b = makeProduct(s, "Kit lens", 2), r = makeProduct(s, "Kit lens 2", 1);
    json set = makeSet(s, "Kit one");
    const long long id = set["id"];
    // A new set starts with one tariff on the first time period in use.
    ASSERT_EQ(set["prices"].size(), 1u);
    EXPECT_EQ(set["prices"][0]["name"], "Тариф 1");
    EXPECT_FALSE(set["prices"][0]["period"].is_null());
    EXPECT_EQ(set["prices"][0]["price"], "0.00");
    EXPECT_EQ(set["static"], false);
    EXPECT_EQ(set["deleted"], false);

    // Items accept either "group_id" or "group"; b's count is left out and counts once, as the 250
    // total shows.
    long long itemA = addItem(s, id, {{"group_id", a.id}, {"count", 2}});
    long long itemB = addItem(s, id, {{"group", b.id}});
    long long itemR = addItem(s, id, {{"group_id", r.id}, {"alternative", itemB}});
    auto week = s.post(path(id, "prices/"), {{"name", "Неделя"}, {"period", periodId(s, "Неделя")}});
    ASSERT_EQ(week.status, 201) << week.body;
    const long long day = set["prices"][0]["id"], weekId = week.json()["id"];
    addCells(s, day, {{itemA, "100"}, {itemB, "50"}, {itemR, "70"}});  // a replacement's cell counts for nothing
    addCells(s, weekId, {{itemA, "400"}, {itemB, "150"}});
    addCells(s, weekId, {{itemB, "200"}});  // a repeated save: the latest cell counts

    set = readSet(s, id);
    ASSERT_EQ(set["items"].size(), 3u);
    EXPECT_EQ((*itemOf(set, itemB))["group_id"], b.id);
    EXPECT_EQ((*itemOf(set, itemB))["group_name"], "Kit lens");
    EXPECT_EQ((*itemOf(set, itemB))["required"], true);
    EXPECT_EQ((*itemOf(set, itemR))["alternative"], itemB);
    EXPECT_EQ((*itemOf(set, itemA))["inventories_count"], 2);
    ASSERT_EQ(set["prices"].size(), 2u);
    EXPECT_EQ(set["prices"][0]["price"], "250.00");  // 100 × 2 + 50
    EXPECT_EQ(set["prices"][0]["cells"].size(), 3u);
    // The week is 400 × 2 + 200, the later 200 replacing B's first save of 150.
    EXPECT_EQ(set["prices"][1]["price"], "1000.00");
    EXPECT_EQ(set["prices"][1]["cells"].size(), 2u);
    EXPECT_EQ(set["prices"][1]["period_name"], "Неделя");
    // 604800 seconds is seven days.
    EXPECT_EQ(set["prices"][1]["time"], 604800);
    auto cells = s.get("/v1/crm/tarifs/?inventory_set__set=" + std::to_string(id) + "&inventory_set_price__isnull=false");
    ASSERT_EQ(cells.status, 200) << cells.body;
    // Six is every saved cell row: three on the day tariff and three saves on the week, though the
    // week lists two cells.
    EXPECT_EQ(cells.json()["count"], 6);

    // Deleting a main item takes its replacement and all their cells along.
    ASSERT_EQ(s.del(path(id, "items/" + std::to_string(itemB) + "/")).status, 204);
    set = readSet(s, id);
    EXPECT_EQ(set["items"].size(), 1u);
    // With B and its replacement gone, only A's day cell is left: 100 × 2.
    EXPECT_EQ(set["prices"][0]["price"], "200.00");
    EXPECT_EQ(s.get("/v1/crm/tarifs/?inventory_set__set=" + std::to_string(id)).json()["count"], 2);  // A's two

    // Changing a count changes the total; a deleted tariff takes its cells.
    ASSERT_EQ(s.patch(path(id, "items/" + std::to_string(itemA) + "/"), {{"count", 3}}).status, 200);
    // The day total follows the new count: 100 × 3.
    EXPECT_EQ(readSet(s, id)["prices"][0]["price"], "300.00");
    ASSERT_EQ(s.del(path(id, "prices/" + std::to_string(weekId) + "/")).status, 204);
    // The week tariff took A's week cell, leaving only the day cell.
    EXPECT_EQ(s.get("/v1/crm/tarifs/?inventory_set__set=" + std::to_string(id)).json()["count"], 1);

    ASSERT_EQ(s.patch(path(id), {{"name", "Kit renamed"}, {"static", true}}).status, 200);
    EXPECT_EQ(readSet(s, id)["static"], true);
    ASSERT_EQ(s.del(path(id)).status, 204);
    // A deleted set is 404 and no longer found by search.
    EXPECT_EQ(s.get(path(id)).status, 404);
    EXPECT_EQ(s.get(kSets + "?search=Kit%20renamed").json()["count"], 0);
}

TEST(SetCatalog, AvailabilityFollowsThePeriodRentalPointAndExcludedUnits) {
    auto s = Session::demo();
    auto a = makeProduct(s, "Avail A", 5), b = makeProduct(s, "Avail B", 3), c = makeProduct(s, "Avail C", 1);
    const long long id = makeSet(s, "Avail kit")["id"];
    // A needs two units per set, B replaces A one unit at a time, and C is optional.
    long long itemA = addItem(s, id, {{"group_id", a.id}, {"count", 2}});
    addItem(s, id, {{"group_id", b.id}, {"alternative", itemA}});
    addItem(s, id, {{"group_id", c.id}, {"required", false}});
    // Only an optional item: no finite figure, counted as none.
    const long long loose = makeSet(s, "Avail loose")["id"];
    addItem(s, loose, {{"group_id", c.id}, {"required", false}});

    // Two of A's five units are held during the booking.
    book(s, {a.units[0], a.units[1]});
    std::string key = "filter_set_test";
    // The saved filter, applied through filter_key, leaves one of B's units out.
    ASSERT_EQ(s.post("/v1/crm/filters/", {{"key", key}, {"filter", {{"exclude_ids", {b.units[0]}}}}}).status, 201);

    struct Case {
        std::string query;
        long long freeA, sets, available;
    };
    // freeA is A's free units, sets is set_count and available is set_available over the two
    // matched sets, to which the loose set adds nothing. The period takes two A units (3/2 + 3 =
    // 4), and the filter then removes one B (1 + 2 = 3). Only an unknown rental point brings sets
    // to 0.
    const std::vector<Case> cases = {
        {"", 5, 5, 5},                                            // 5/2 + 3
        {kPeriod, 3, 5, 4},                                       // 3/2 + 3
        {kPeriod + "&filter_key=" + key, 3, 5, 3},                // 3/2 + 2
        {"start_at=2030-04-01&end_at=2030-04-02", 5, 5, 5},       // days, after the booking
        {"rental_point=" + std::to_string(firstPointId(s)), 5, 5, 5},
        {"rental_point=999999999", 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto list = s.get(kSets + "?search=Avail&" + c.query);
        ASSERT_EQ(list.status, 200) << c.query << list.body;
        ASSERT_EQ(list.json()["count"], 2) << c.query;
        // Result order is not relied on; the kit is picked from the two results by id.
        json set = list.json()["results"][1]["id"] == id ? list.json()["results"][1] : list.json()["results"][0];
        EXPECT_EQ((*itemOf(set, itemA))["inventories_free"], c.freeA) << c.query;
        auto general = s.get(kSets + "general/?search=Avail&" + c.query).json();
        EXPECT_EQ(general["count"], 2) << c.query;
        EXPECT_EQ(general["set_count"], c.sets) << c.query;
        EXPECT_EQ(general["set_available"], c.available) << c.query;
        EXPECT_EQ(general["amount"], "0.00");
    }
    // Times that do not parse are refused with 400.
    EXPECT_EQ(s.get(kSets + "?start_at=soon&end_at=later").status, 400);
}

TEST(SetCatalog, BadInputIsAFieldError) {
    auto s = Session::demo(), other = Session::demo();
    auto a = makeProduct(s, "Valid A", 1), b = makeProduct(s, "Valid B", 1);
    auto foreign = makeProduct(other, "Foreign", 1);
    const long long id = makeSet(s, "Valid kit")["id"];
    // A second set gives the cross-set cases an item and a tariff that belong elsewhere.
    const long long otherSet = makeSet(s, "Valid other")["id"];
    long long main = addItem(s, id, {{"group_id", a.id}});
    long long replacement = addItem(s, id, {{"group_id", b.id}, {"alternative", main}});
    long long otherMain = addItem(s, otherSet, {{"group_id", a.id}});
    const long long tariff = readSet(s, id)["prices"][0]["id"];
    const long long otherTariff = readSet(s, otherSet)["prices"][0]["id"];
    // C is added to neither set, so only the field under test can fail; b is already in the set
    // for the "a product twice" case.
    auto c = makeProduct(s, "Valid C", 1);

    struct Case {
        const char* name;
        std::string method, target;
        json body;
        const char* field;
    };
    // Each case must answer 400 with its field as a key of the body; counts 0 and 101 are both
    // refused.
    const std::vector<Case> cases = {
        {"set without article", "POST", kSets, {{"name", "X"}, {"category", makeCategory(s)}}, "unique_id"},
        {"set of a foreign category", "POST", kSets,
         {{"name", "X"}, {"unique_id", "X"}, {"category", makeCategory(other)}}, "category"},
        {"count 0", "POST", path(id, "items/"), {{"group_id", c.id}, {"count", 0}}, "count"},
        {"count 101", "POST", path(id, "items/"), {{"group_id", c.id}, {"count", 101}}, "count"},
        {"a product twice", "POST", path(id, "items/"), {{"group_id", b.id}}, "group_id"},
        {"a foreign product", "POST", path(id, "items/"), {{"group_id", foreign.id}}, "group_id"},
        {"replacing a replacement", "POST", path(id, "items/"), {{"group_id", c.id}, {"alternative", replacement}}, "alternative"},
        {"replacing another set's item", "POST", path(id, "items/"), {{"group_id", c.id}, {"alternative", otherMain}},
         "alternative"},
        {"a main item with replacements made one", "PATCH", path(id, "items/" + std::to_string(main) + "/"),
         {{"alternative", otherMain}}, "alternative"},
        {"tariff without period", "POST", path(id, "prices/"), {{"name", "X"}}, "period"},
        {"cell of another set's tariff", "POST", "/v1/crm/tarifs/",
         {{"inventory_set", main}, {"inventory_set_price", otherTariff}, {"price", "1"}}, "inventory_set_price"},
        {"cell without its tariff", "POST", "/v1/crm/tarifs/", {{"inventory_set", main}, {"price", "1"}},
         "inventory_set_price"},
    };
    for (const auto& k : cases) {
        auto r = s.send(k.method, k.target, k.body.dump(), -1);
        EXPECT_EQ(r.status, 400) << k.name << ": " << r.body;
        EXPECT_TRUE(r.json().contains(k.field)) << k.name << ": " << r.body;
    }
    // None of the refused requests added an item; only main and its replacement remain.
    EXPECT_EQ(readSet(s, id)["items"].size(), 2u);
    addCells(s, tariff, {{main, "10"}});
    // An unknown set is 404, not a field error.
    EXPECT_EQ(s.post(kSets + "999999999/items/", {{"group_id", c.id}}).status, 404);
}

TEST(SetCatalog, ASetIsSeenOnlyByItsTenant) {
    auto s = Session::demo(), other = Session::demo();
    auto a = makeProduct(s, "Own A", 1);
    const long long id = makeSet(s, "Own kit")["id"];
    long long item = addItem(s, id, {{"group_id", a.id}});
    const std::string itemPath = path(id, "items/" + std::to_string(item) + "/");
    // Each route on another tenant's set answers 404, as if the set did not exist.
    EXPECT_EQ(other.get(path(id)).status, 404);
    EXPECT_EQ(other.patch(path(id), {{"name", "Mine"}}).status, 404);
    EXPECT_EQ(other.del(path(id)).status, 404);
    EXPECT_EQ(other.get(path(id, "items/")).status, 404);
    EXPECT_EQ(other.del(itemPath).status, 404);
    EXPECT_EQ(other.post(path(id, "prices/"), {{"name", "X"}, {"period", periodId(other, "Сутки")}}).status, 404);
    EXPECT_EQ(other.get(kSets + "?search=Own%20kit").json()["count"], 0);
    EXPECT_EQ(other.get("/v1/crm/tarifs/?inventory_set__set=" + std::to_string(id)).json()["count"], 0);
    // Disabling another tenant's set is refused with 400 rather than 404, and the set stays
    // unchanged.
    auto disable = other.post("/v1/crm/disable/", {{"set_ids", {id}}, {"method", 1}});
    EXPECT_EQ(disable.status, 400) << disable.body;
    EXPECT_EQ(readSet(s, id)["deleted"], false);
    EXPECT_EQ(readSet(s, id)["name"], "Own kit");
}

TEST(SetCatalog, TheDisableRequestArchivesRestoresAndDeletesSetsAndServices) {
    auto s = Session::demo();
    const long long id = makeSet(s, "Archive kit")["id"], gone = makeSet(s, "Archive gone")["id"];
    // Both counts search "Archive", so the demo's own sets are not counted.
    auto active = [&] { return s.get(kSets + "?search=Archive&disabled=false").json()["count"].get<long long>(); };
    auto archived = [&] { return s.get(kSets + "?search=Archive&deleted=true").json()["count"].get<long long>(); };
    EXPECT_EQ(active(), 2);

    // With method 1 the set stays readable but is marked deleted, leaving the active list for the
    // archived one.
    auto r = s.post("/v1/crm/disable/", {{"set_ids", {id}}, {"method", 1}, {"comment", "season over"}});
    ASSERT_EQ(r.status, 201) << r.body;
    EXPECT_EQ(r.json()["set_ids"], json::array({id}));
    EXPECT_EQ(readSet(s, id)["deleted"], true);
    EXPECT_EQ(active(), 1);
    EXPECT_EQ(archived(), 1);
    // disable false restores the set, answering 200 rather than 201.
    ASSERT_EQ(s.post("/v1/crm/disable/", {{"set_ids", {id}}, {"disable", false}}).status, 200);
    EXPECT_EQ(readSet(s, id)["deleted"], false);
    EXPECT_EQ(archived(), 0);

    // With method 0 the set is gone entirely and answers 404.
    ASSERT_EQ(s.post("/v1/crm/disable/", {{"set_ids", {gone}}, {"method", 0}}).status, 201);
    EXPECT_EQ(s.get(path(gone)).status, 404);
    EXPECT_EQ(active(), 1);
    // Method 2 is refused for sets.
    EXPECT_EQ(s.post("/v1/crm/disable/", {{"set_ids", {id}}, {"method", 2}}).status, 400);

    auto service = s.post("/v1/crm/services/", {{"name", "Archive service"}, {"slug", nullptr}});
    ASSERT_EQ(service.status, 201) << service.body;
    const long long sid = service.json()["id"];
    // Services refuse method 1 but accept method 0, which removes them from reads and search.
    EXPECT_EQ(s.post("/v1/crm/disable/", {{"service_ids", {sid}}, {"method", 1}}).status, 400);
    ASSERT_EQ(s.post("/v1/crm/disable/", {{"service_ids", {sid}}, {"method", 0}}).status, 201);
    EXPECT_EQ(s.get("/v1/crm/services/" + std::to_string(sid) + "/").status, 404);
    EXPECT_EQ(s.get("/v1/crm/services/?search=Archive").json()["count"], 0);
}

// The demo tenant has both features on, three sets each with two priced tariffs and at least one
// replacement (one of them static), and four services each with one tariff, two of which are
// one-time payments.
TEST(SetCatalog, TheDemoHasPricedSetsAndServicesSwitchedOn) {
    auto s = Session::demo();
    auto settings = s.get("/v1/crm/settings/").json();
    EXPECT_EQ(settings["feature_set"], true);
    EXPECT_EQ(settings["feature_service"], true);
    auto sets = s.get(kSets).json();
    ASSERT_EQ(sets["count"], 3);
    int fixed = 0;
    for (const auto& set : sets["results"]) {
        // Adding each bool counts the static sets.
        fixed += set["static"].get<bool>();
        ASSERT_EQ(set["prices"].size(), 2u) << set["name"];
        for (const auto& price : set["prices"]) EXPECT_NE(price["price"], "0.00") << set["name"];
        bool replaced = false;
        // True once any item has a non-null alternative.
        for (const auto& item : set["items"]) replaced = replaced || !item["alternative"].is_null();
        EXPECT_TRUE(replaced) << set["name"] << " has a replacement";
    }
    EXPECT_EQ(fixed, 1);
    auto general = s.get(kSets + "general/").json();
    EXPECT_GT(general["set_count"].get<long long>(), 0);
    auto services = s.get("/v1/crm/services/").json();
    ASSERT_EQ(services["count"], 4);
    int oneTime = 0;
    for (const auto& service : services["results"]) {
        ASSERT_EQ(service["tarifs"].size(), 1u);
        oneTime += service["tarifs"][0]["one_time_payment"].get<bool>();
    }
    EXPECT_EQ(oneTime, 2);
}
