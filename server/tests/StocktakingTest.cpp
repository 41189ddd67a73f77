// Condition checks of units: the history, order checks at hand-over and return, the
// checklist with its counts, the report, and the unit's condition that follows the checks.
#include <gtest/gtest.h>

#include <thread>

#include "MediaFixtures.h"
#include "OrderFixtures.h"
#include "support/CatalogFixtures.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Base route of the check resource; the tests append a query string, an item id with a trailing
// "/", or the sub-routes bulk_create/, tasklist/ and states/.
const std::string kChecks = "/v1/crm/inventorizations/";

// Inserts a condition straight into inventory_states for the session's tenant, bypassing the API,
// and returns the id given back by RETURNING; two calls with the same name give two distinct
// conditions.
long long makeState(const Session& s, const std::string& name) {
    return tovu::db::asInt(TestService::instance()
                               .connect()
                               ->query("INSERT INTO inventory_states (tenant_id, name) VALUES (?, ?) RETURNING id",
                                       {s.tenantId, name})
                               .scalar());
}

// Reads the unit's state_id from the database, so tests check what posting or deleting a check did
// to the unit itself and not only the API's answer. A NULL column becomes JSON null, so it
// compares equal to nullptr. rows[0] is read without a check, so the unit must exist.
json unitState(long long unit) {
    auto r = TestService::instance().connect()->query("SELECT state_id FROM inventories WHERE id = ?", {unit});
    return r.rows[0][0].is_null() ? json(nullptr) : json(tovu::db::asInt(r.rows[0][0]));
}

// Counts every check row of the tenant in the database; used to show that a refused bulk request
// wrote nothing at all.
long long checksOf(const Session& s) {
    return tovu::db::asInt(
        TestService::instance().connect()->query("SELECT COUNT(*) FROM inventorizations WHERE tenant_id = ?", {s.tenantId}).scalar());
}

// The ids of an order's lines, in the order they were added.
std::vector<long long> lineIds(const Session& s, long long order) {
    // The lines endpoint may answer a bare array or a paged object, so a paged answer is unwrapped
    // to its results before the ids are read.
    json lines = orders::linesOf(s, order);
    if (lines.is_object()) lines = lines["results"];
    std::vector<long long> ids;
    for (const auto& l : lines) ids.push_back(l["id"]);
    // Sorting by id makes the result independent of the order the endpoint lists the lines in, so
    // callers can rely on lines[0] and lines[1].
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A set ignores row order and duplicate rows, so filter results compare against an expected set of
// unit ids.
std::set<long long> idsIn(const json& page) {
    std::set<long long> ids;
    for (const auto& r : page["results"]) ids.insert(r["id"].get<long long>());
    return ids;
}

}  // namespace

// The first check records a null prev and sets the unit's condition; the second records the
// condition it replaces as prev. Deleting the checks, newest first, walks the unit's condition
// back one step at a time.
TEST(Stocktaking, ACheckKeepsTheConditionBeforeAndSetsTheUnits) {
    auto s = Session::demo();
    auto p = makeProduct(s, "GoPro", 1);
    const long long unit = p.units[0];
    const long long good = makeState(s, "Исправен"), scratched = makeState(s, "Царапины");

    auto first = s.post(kChecks, {{"inventory", unit}, {"state", good}});
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_EQ(first.json()["body"], "Исправен");  // no note: the condition's name
    EXPECT_EQ(first.json()["prev"], nullptr);
    EXPECT_EQ(first.json()["created_by"], s.userId);
    EXPECT_EQ(first.json()["inventory"]["id"], unit);
    EXPECT_TRUE(first.json()["inventory"].contains("unique_id")) << first.body;
    EXPECT_EQ(unitState(unit), good);

    // The extra.total_distance of 120 is returned as a single distances entry linked to this
    // check's own id, as the assertion below shows.
    auto second = s.post(kChecks, {{"inventory", unit}, {"state", scratched}, {"body", "царапина на корпусе"},
                                   {"extra", {{"total_distance", 120}}}});
    ASSERT_EQ(second.status, 201) << second.body;
    // prev is good because that was the unit's condition when this check was posted.
    EXPECT_EQ(second.json()["prev"], good);
    EXPECT_EQ(second.json()["body"], "царапина на корпусе");
    EXPECT_EQ(second.json()["distances"], json::array({{{"inventorization", second.json()["id"]}, {"distance", 120}}}));
    EXPECT_EQ(unitState(unit), scratched);

    // ordering=id puts the first check at index 0 and the second at index 1.
    auto history = s.get(kChecks + "?inventory_id=" + std::to_string(unit) + "&ordering=id").json();
    ASSERT_EQ(history["count"], 2);
    EXPECT_EQ(history["results"][1]["state"], scratched);
    // A check posted without images still carries an empty images array instead of omitting the
    // key.
    EXPECT_EQ(history["results"][0]["images"], json::array());
    // Only the second check's note contains the search word; the first check's body is just the
    // condition's name, so the count is 1.
    EXPECT_EQ(s.get(kChecks + "?search=царапина").json()["count"], 1);
    // A comma-separated inventory_id filters by several units at once; the second unit has no
    // checks, so the count stays 2.
    const std::string units = std::to_string(unit) + "," + std::to_string(makeProduct(s, "GoPro Max", 1).units[0]);
    EXPECT_EQ(s.get(kChecks + "?inventory_id=" + units).json()["count"], 2);
    // A list element that is not a number makes the whole filter a 400, not an ignored value.
    EXPECT_EQ(s.get(kChecks + "?inventory_id=1,x").status, 400);

    // Removing the latest check gives the unit back the condition it had before it.
    EXPECT_EQ(s.del(kChecks + second.json()["id"].dump() + "/").status, 204);
    // good is exactly the prev the second check recorded.
    EXPECT_EQ(unitState(unit), good);
    EXPECT_EQ(s.del(kChecks + first.json()["id"].dump() + "/").status, 204);
    // With both checks gone the unit is back to the null prev of the first check.
    EXPECT_EQ(unitState(unit), nullptr);

    // Each body is missing a required field or names a missing id: no state, no inventory, an
    // unknown state, an unknown created_by user.
    const std::vector<json> refused = {
        {{"inventory", unit}},
        {{"state", good}},
        {{"inventory", unit}, {"state", 987654321}},
        {{"inventory", unit}, {"state", good}, {"created_by", 987654321}},
    };
    for (const auto& body : refused) EXPECT_EQ(s.post(kChecks, body).status, 400) << body;
}

// A bulk check for an order is validated as a whole: one faulty entry refuses the request, no
// check is stored and no unit changes, while errors are reported per entry in request order.
TEST(Stocktaking, AnOrderCheckStoresAllLinesOrNone) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Sony A7", 3);
    const long long ok = makeState(s, "Исправен"), broken = makeState(s, "Сломан");
    // Two of the three units go on this order; the third goes on a second order, which supplies a
    // line that does not belong to this one.
    const long long order = orders::createOrder(s, json::object());
    ASSERT_EQ(orders::bulkCreate(s, json::array({orders::line(order, p.units[0], "100"), orders::line(order, p.units[1], "100")})).status, 201);
    const auto lines = lineIds(s, order);
    ASSERT_EQ(lines.size(), 2u);
    const long long otherOrder = orders::createOrder(s, json::object());
    ASSERT_EQ(orders::bulkCreate(s, orders::line(otherOrder, p.units[2], "100")).status, 201);
    const long long foreignLine = lineIds(s, otherOrder)[0];
    // photo is attached to unit 0 and may be used in unit 0's entry; otherPhoto belongs to unit 2,
    // so it must be refused on unit 1's entry.
    auto photo = media::uploadImage(s, "inventory", p.units[0]);
    auto otherPhoto = media::uploadImage(s, "inventory", p.units[2]);

    // good0 is valid on its own: matching line and unit, an existing condition, an empty note, a
    // zero distance and a photo of its own unit.
    const json good0 = {{"request_inventory", lines[0]}, {"inventory", p.units[0]}, {"state", ok}, {"body", ""},
                        {"extra", {{"total_distance", 0}}}, {"images", json::array({photo["id"]})}};
    const json good1 = {{"request_inventory", lines[1]}, {"inventory", p.units[1]}, {"state", broken}};
    struct Case {
        std::string what;
        json line;
    };
    // Every case pairs the valid good0 with one faulty second entry, so each refusal can only come
    // from that entry.
    const std::vector<Case> bad = {
        {"a line of another order", {{"request_inventory", foreignLine}, {"inventory", p.units[2]}, {"state", ok}}},
        {"a unit not on the line", orders::with(good1, {{"inventory", p.units[2]}})},
        {"an unknown condition", orders::with(good1, {{"state", 987654321}})},
        {"another unit's photo", orders::with(good1, {{"images", json::array({otherPhoto["id"]})}})},
        {"no condition", {{"request_inventory", lines[1]}}},
    };
    for (const auto& c : bad) {
        auto r = s.post(kChecks + "bulk_create/", {{"request_id", order}, {"inventories", json::array({good0, c.line})}});
        EXPECT_EQ(r.status, 400) << c.what << ": " << r.body;
        // The error answer mirrors the inventories array: the valid entry gets an empty object and
        // the faulty one a non-empty error.
        EXPECT_EQ(r.json()["inventories"][0], json::object()) << c.what;
        EXPECT_FALSE(r.json()["inventories"][1].empty()) << c.what;
        // The database confirms that not even good0's check or its effect on unit 0 was stored.
        EXPECT_EQ(checksOf(s), 0) << c.what;
        EXPECT_EQ(unitState(p.units[0]), nullptr) << c.what;
    }
    // An unknown order id refuses the request even when every entry is valid.
    EXPECT_EQ(s.post(kChecks + "bulk_create/", {{"request_id", 987654321}, {"inventories", json::array({good0})}}).status, 400);

    auto done = s.post(kChecks + "bulk_create/", {{"request_id", order}, {"inventories", json::array({good0, good1})}});
    ASSERT_EQ(done.status, 201) << done.body;
    ASSERT_EQ(done.json().size(), 2u);
    // Each stored check carries the order and a request_status of 0, and good0's empty note is
    // replaced by the condition's name, as with a single check.
    EXPECT_EQ(done.json()[0]["request"], order);
    EXPECT_EQ(done.json()[0]["request_status"], 0);
    EXPECT_EQ(done.json()[0]["body"], "Исправен");
    ASSERT_EQ(done.json()[0]["images"].size(), 1u);
    EXPECT_EQ(unitState(p.units[0]), ok);
    EXPECT_EQ(unitState(p.units[1]), broken);
    EXPECT_EQ(s.get(kChecks + "?request=" + std::to_string(order)).json()["count"], 2);
}

TEST(Stocktaking, ChecklistCountsAndReport) {
    auto s = Session::demo();
    // Marks all units the demo tenant already had as removed, so the checklist filters below can
    // expect exactly the new product's three units.
    TestService::instance().connect()->query("UPDATE inventories SET removed = ? WHERE tenant_id = ?", {true, s.tenantId});
    auto p = makeProduct(s, "DJI Mini", 3);
    const long long ok = makeState(s, "Исправен"), broken = makeState(s, "Сломан");
    // Unit 0 goes ok then broken, unit 1 gets ok, unit 2 gets no check, leaving one unit per
    // current condition: broken, ok and none.
    ASSERT_EQ(s.post(kChecks, {{"inventory", p.units[0]}, {"state", ok}}).status, 201);
    ASSERT_EQ(s.post(kChecks, {{"inventory", p.units[0]}, {"state", broken}}).status, 201);
    ASSERT_EQ(s.post(kChecks, {{"inventory", p.units[1]}, {"state", ok}}).status, 201);

    struct Filter {
        std::string query;
        std::set<long long> units;
    };
    // Filters use the current condition: unit 0 was once ok but is now broken, so state=ok finds
    // only unit 1.
    const std::vector<Filter> filters = {
        {"", {p.units[0], p.units[1], p.units[2]}},
        {"state__isnull=true", {p.units[2]}},
        {"state=" + std::to_string(ok), {p.units[1]}},
        {"state__isnull=false", {p.units[0], p.units[1]}},
    };
    for (const auto& f : filters) EXPECT_EQ(idsIn(s.get(kChecks + "tasklist/?" + f.query).json()), f.units) << f.query;
    // With ordering=id, row 0 is unit 0 and shows its latest check; unit 2 has never been checked,
    // so its last_inventorization is null.
    auto rows = s.get(kChecks + "tasklist/?ordering=id").json()["results"];
    EXPECT_EQ(rows[0]["last_inventorization"]["created_by"], s.userId);
    EXPECT_EQ(rows[2]["last_inventorization"], nullptr);

    // states/ counts units by current condition, one each; comparing whole arrays also fixes the
    // order null, ok, broken.
    auto states = s.get(kChecks + "states/").json();
    const json expectedStates = json::array({{{"state", nullptr}, {"count", 1}}, {{"state", ok}, {"count", 1}},
                                             {{"state", broken}, {"count", 1}}});
    EXPECT_EQ(states, expectedStates);

    // The report groups checks by author and transition from prev to state: null to ok happened
    // twice (units 0 and 1), ok to broken once (unit 0).
    auto report = s.get("/v1/crm/metrics/inventorizations/?created_by=" + std::to_string(s.userId));
    ASSERT_EQ(report.status, 200) << report.body;
    const json expectedReport = json::array({{{"created_by", s.userId}, {"prev", nullptr}, {"state", ok}, {"count", 2}},
                                             {{"created_by", s.userId}, {"prev", ok}, {"state", broken}, {"count", 1}}});
    EXPECT_EQ(report.json(), expectedReport);
    // An upper bound on the creation date earlier than these checks leaves an empty array.
    EXPECT_EQ(s.get("/v1/crm/metrics/inventorizations/?created_at__date__lte=2000-01-01").json(), json::array());
}

// A second demo tenant can neither see nor change the first tenant's checks, units, order lines or
// report, and disconnecting the first tenant's inventorization integration closes its routes.
TEST(Stocktaking, AnotherCompanySeesAndChangesNothing) {
    auto owner = Session::demo();
    auto stranger = Session::demo();
    auto p = makeProduct(owner, "Nikon Z6", 1);
    const long long ok = makeState(owner, "Исправен");
    auto check = owner.post(kChecks, {{"inventory", p.units[0]}, {"state", ok}});
    ASSERT_EQ(check.status, 201);
    const std::string item = kChecks + check.json()["id"].dump() + "/";
    const long long order = orders::createOrder(owner, json::object());
    ASSERT_EQ(orders::bulkCreate(owner, orders::line(order, p.units[0], "100"), true).status, 201);
    // The stranger's own condition is valid for the stranger, so the refusals below concern the
    // owner's unit and order line.
    const long long theirState = makeState(stranger, "Свой");

    // Another tenant's check answers 404, the same as a missing id.
    EXPECT_EQ(stranger.get(item).status, 404);
    EXPECT_EQ(stranger.del(item).status, 404);
    EXPECT_EQ(stranger.get(kChecks).json()["count"], 0);
    EXPECT_EQ(stranger.post(kChecks, {{"inventory", p.units[0]}, {"state", theirState}}).status, 400);
    EXPECT_EQ(stranger.post(kChecks + "bulk_create/",
                            {{"request_id", order},
                             {"inventories", json::array({{{"request_inventory", lineIds(owner, order)[0]}, {"state", theirState}}})}})
                  .status,
              400);
    // With a page of 1000 rows the owner's unit would show up if the checklist leaked across
    // tenants.
    EXPECT_EQ(idsIn(stranger.get(kChecks + "tasklist/?pageSize=1000").json()).count(p.units[0]), 0u);
    EXPECT_EQ(stranger.get("/v1/crm/metrics/inventorizations/?created_by=" + std::to_string(owner.userId)).json(), json::array());
    // Naming the owner's tenant on the stranger's session is refused with 403.
    EXPECT_EQ(stranger.get(kChecks, owner.tenantId).status, 403);
    // After every refused attempt the owner's unit still has the owner's condition.
    EXPECT_EQ(unitState(p.units[0]), ok);

    // Without the module the routes are closed.
    TestService::instance().connect()->query(
        "UPDATE tenant_integrations SET connected = ? WHERE tenant_id = ? AND integration_id IN (SELECT id FROM "
        "integrations WHERE slug = 'inventorization')",
        {false, owner.tenantId});
    // With the integration disconnected both the list and the checklist answer 409.
    EXPECT_EQ(owner.get(kChecks).status, 409);
    EXPECT_EQ(owner.get(kChecks + "tasklist/").status, 409);
}

// Two threads post six checks each to one unit at once; each stored check's prev must equal the
// state of the check before it by id, so no two concurrent checks read the same previous
// condition.
TEST(Stocktaking, ChecksOfOneUnitAtOnceKeepAnUnbrokenChainOfConditions) {
    auto s = Session::demo();
    const long long unit = makeProduct(s, "Insta360", 1).units[0];
    const std::vector<long long> states = {makeState(s, "Исправен"), makeState(s, "Грязный")};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&, w] {
            // Writer w starts at states[w] and alternates, so the threads interleave different
            // conditions; replies are not checked here, the total count below is.
            for (int i = 0; i < 6; ++i) s.post(kChecks, {{"inventory", unit}, {"state", states[(w + i) % 2]}});
        });
    for (auto& t : writers) t.join();
    auto history = s.get(kChecks + "?inventory_id=" + std::to_string(unit) + "&ordering=id&pageSize=100").json()["results"];
    // Twelve rows means every one of the concurrent posts was stored.
    ASSERT_EQ(history.size(), 12u);
    EXPECT_EQ(history[0]["prev"], nullptr);
    for (size_t i = 1; i < history.size(); ++i) EXPECT_EQ(history[i]["prev"], history[i - 1]["state"]) << i;
    // The unit ends on the condition of the check with the highest id.
    EXPECT_EQ(unitState(unit), history.back()["state"]);
}
