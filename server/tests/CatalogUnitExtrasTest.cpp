// What a unit carries beside its record: a vehicle's insurance policy, the
// periods it is subleased from a partner, and selling units off.
#include <gtest/gtest.h>

#include "OrderFixtures.h"
#include "support/CatalogFixtures.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Built with a trailing slash so that callers can append a sub-resource such as "insurance/"
// directly.
std::string unitPath(long long id) { return "/v1/crm/inventories/" + std::to_string(id) + "/"; }

// Collects the ids of a list page's "results" into a set, so that list checks ignore the order of
// rows.
std::set<long long> idsOf(const json& page) {
    std::set<long long> out;
    for (auto& r : page["results"]) out.insert(r["id"].get<long long>());
    return out;
}

}  // namespace

// Each unit has at most one policy, at a path of its own. GET and PATCH give 404 until a PUT
// creates it (201). A later PUT replaces it (200), and PATCH changes only the fields it sends.
// Another tenant gets 404 for everything.
TEST(UnitInsurance, APolicyPerUnitReplacedChangedAndRemoved) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Hyundai Accent", 1);
    const std::string path = unitPath(p.units[0]) + "insurance/";
    EXPECT_EQ(s.get(path).status, 404);
    EXPECT_EQ(s.patch(path, {{"company", "Номад"}}).status, 404);  // nothing to change yet

    // One complete, valid body. Each refused case changes a single field of it, so the 400 must
    // name exactly that field.
    const json policy = {{"type", "OGPO"},      {"company", "Номад Иншуранс"},       {"number", "KZ-0001"},
                         {"amount", "45000.50"}, {"start_at", "2031-01-01T00:00:00+05:00"}, {"end_at", "2031-12-31T00:00:00+05:00"}};
    struct Case {
        json body;
        std::string field;
    };
    // The cases are an unknown type, an end before the start (2030-12-31 against 2031-01-01), a
    // non-numeric amount, and a missing number. The lambda copies the policy and erases the key.
    const std::vector<Case> refused = {
        {orders::with(policy, json{{"type", "LIFE"}}), "type"},
        {orders::with(policy, json{{"end_at", "2030-12-31T00:00:00+05:00"}}), "end_at"},
        {orders::with(policy, json{{"amount", "много"}}), "amount"},
        {[&] { json b = policy; b.erase("number"); return b; }(), "number"},
    };
    for (const auto& c : refused) {
        auto r = s.send("PUT", path, c.body.dump(), -1);
        EXPECT_EQ(r.status, 400) << c.body.dump();
        EXPECT_TRUE(r.json().contains(c.field)) << r.body;
    }
    // None of the refused PUTs stored anything, because this first valid PUT still gets 201
    // (created) rather than 200.
    auto created = s.send("PUT", path, policy.dump(), -1);
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(created.json()["amount"], "45000.50");
    // Times come back in UTC with milliseconds: 2031-01-01 00:00 at +05:00 minus five hours gives
    // 2030-12-31T19:00:00.000Z.
    EXPECT_EQ(created.json()["start_at"], "2030-12-31T19:00:00.000Z");
    auto changed = s.patch(path, {{"number", "KZ-0002"}});
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["number"], "KZ-0002");
    // The type sent by the PUT survives a PATCH that sends only the number.
    EXPECT_EQ(changed.json()["type"], "OGPO");
    // The end is checked against the start already stored (2031-01-01), although the PATCH does
    // not send start_at.
    EXPECT_EQ(s.patch(path, {{"end_at", "2029-01-01T00:00:00Z"}}).status, 400);  // before the stored start
    // A PUT over an existing policy answers 200 and replaces its fields.
    auto replaced = s.send("PUT", path, orders::with(policy, json{{"type", "CASCO"}}).dump(), -1);
    EXPECT_EQ(replaced.status, 200);
    EXPECT_EQ(s.get(path).json()["type"], "CASCO");

    // A second demo session can neither read the policy nor create one on this unit.
    auto other = Session::demo();
    EXPECT_EQ(other.get(path).status, 404);
    EXPECT_EQ(other.send("PUT", path, policy.dump(), -1).status, 404);
    EXPECT_EQ(s.del(path).status, 204);
    EXPECT_EQ(s.get(path).status, 404);
}

// A unit counts as subleased only while one of its periods is in force, and a missing start or end
// leaves that side open. Filters on the unit list follow the period in force, not every stored
// period.
TEST(SubleasePeriods, ThePeriodInForceMakesAUnitSubleased) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Kia Rio", 3);
    // The session's own user serves as a valid partner. The id 999999 further down is expected to
    // be unknown, so it gets a "user" error.
    const long long owner = s.userId;
    struct Case {
        json body;
        int status;
        std::string field;
    };
    // The order matters. Only the first two cases are accepted: units[0] gets an open period and
    // units[1] a period in 2020. The refused cases all target units[1] and add nothing to it. The
    // percent may be sent as a string or a number, but above 100 it is refused.
    const std::vector<Case> cases = {
        {{{"inventory", p.units[0]}, {"user", owner}, {"percent", "30.5"}}, 201, ""},  // open on both ends
        {{{"inventory", p.units[1]}, {"user", owner}, {"percent", 50}, {"start_at", "2020-01-01"}, {"end_at", "2020-12-31"}},
         201, ""},  // over long ago
        {{{"inventory", p.units[1]}, {"user", owner}, {"percent", "101"}}, 400, "percent"},
        {{{"inventory", p.units[1]}, {"user", 999999}, {"percent", "10"}}, 400, "user"},
        {{{"inventory", p.units[1]}, {"percent", "10"}}, 400, "user"},
        {{{"inventory", p.units[1]}, {"user", owner}, {"percent", "10"}, {"start_at", "2021-02-01"}, {"end_at", "2021-01-01"}},
         400, "end_at"},
    };
    json first;
    for (const auto& c : cases) {
        auto r = s.post("/v1/crm/subleases/", c.body);
        EXPECT_EQ(r.status, c.status) << c.body.dump() << " " << r.body;
        if (!c.field.empty()) EXPECT_TRUE(r.json().contains(c.field)) << r.body;
        // Keeps only the first 201 answer, which is units[0]'s open period.
        if (first.is_null() && r.status == 201) first = r.json();
    }
    // A percent of "30.5" is stored with two decimals.
    EXPECT_EQ(first["percent"], "30.50");
    EXPECT_EQ(first["is_current"], true);

    auto unit = s.get(unitPath(p.units[0])).json();
    ASSERT_EQ(unit["subleases"].size(), 1u);
    EXPECT_EQ(unit["subleases"][0]["id"], first["id"]);
    EXPECT_EQ(unit["subleases"][0]["is_current"], true);
    // The only period of units[1] ended in 2020, so the unit is listed with it but not as current.
    EXPECT_EQ(s.get(unitPath(p.units[1])).json()["subleases"][0]["is_current"], false);

    const std::string units = "/v1/crm/inventories/?group=" + std::to_string(p.id);
    // Only units[0] has a current period. units[1], with a past period, falls under false together
    // with units[2], which has none.
    EXPECT_EQ(idsOf(s.get(units + "&has_sublease=true").json()), std::set<long long>{p.units[0]});
    EXPECT_EQ(idsOf(s.get(units + "&has_sublease=false").json()), (std::set<long long>{p.units[1], p.units[2]}));
    // The owner is also the user of units[1]'s past period, yet only units[0] matches. The user
    // filter therefore looks at current periods only.
    EXPECT_EQ(idsOf(s.get(units + "&sublease_user=" + std::to_string(owner)).json()), std::set<long long>{p.units[0]});
    // The refused posts for units[1] left only the 2020 period.
    EXPECT_EQ(s.get("/v1/crm/subleases/?inventory=" + std::to_string(p.units[1])).json()["count"], 1);

    // Ending it yesterday ends the sublease.
    const std::string path = "/v1/crm/subleases/" + first["id"].dump() + "/";
    // The period had no start, so an end in the past is valid and takes it out of force.
    auto ended = s.patch(path, {{"end_at", "2020-06-01"}});
    ASSERT_EQ(ended.status, 200) << ended.body;
    EXPECT_EQ(ended.json()["is_current"], false);
    EXPECT_TRUE(idsOf(s.get(units + "&has_sublease=true").json()).empty());
    // Another demo session cannot see the period.
    EXPECT_EQ(Session::demo().get(path).status, 404);
    EXPECT_EQ(s.del(path).status, 204);
}

// A sale covers a whole batch or nothing. It is refused when any unit is on an order. Sold units
// get status 6 and are marked deleted, so they leave the disabled=false list. Reversing the sale
// through /disable/ brings them back.
TEST(UnitSale, SoldUnitsLeaveTheWorkingListUnlessAnOrderHoldsThem) {
    auto s = orders::emptyTenant();
    auto p = makeProduct(s, "GoPro Hero", 3);
    // The order has status 1. The line added below puts units[2] on it.
    long long id = orders::createOrder(s, {{"status", 1}});
    ASSERT_EQ(orders::bulkCreate(s, orders::line(id, p.units[2], "100"), true).status, 201);

    // The batch mixes free units[0] with held units[2]. The 400 and units[0] still at status 0
    // show that nothing was sold.
    auto busy = s.post("/v1/crm/inventories/sell/", {{"inventories", {p.units[0], p.units[2]}}, {"price", "5000"}});
    ASSERT_EQ(busy.status, 400);
    ASSERT_TRUE(busy.json().contains("inventories")) << busy.body;
    // The error names the product, so the held unit can be identified.
    EXPECT_NE(busy.json()["inventories"][0].get<std::string>().find("GoPro Hero"), std::string::npos);
    EXPECT_EQ(s.get(unitPath(p.units[0])).json()["status"], 0);  // nothing sold

    // A negative price is refused.
    EXPECT_EQ(s.post("/v1/crm/inventories/sell/", {{"inventories", {p.units[0]}}, {"price", "-1"}}).status, 400);
    // A post from another demo session, with no price, is refused with 400.
    EXPECT_EQ(Session::demo().post("/v1/crm/inventories/sell/", {{"inventories", {p.units[0]}}}).status, 400);
    // The sale returns a record with method 3 and the price stored in "extra", formatted to two
    // decimals.
    auto sold = s.post("/v1/crm/inventories/sell/", {{"inventories", {p.units[0], p.units[1]}}, {"price", "5000"}});
    ASSERT_EQ(sold.status, 201) << sold.body;
    EXPECT_EQ(sold.json()["method"], 3);
    EXPECT_EQ(sold.json()["extra"]["price"], "5000.00");
    auto unit = s.get(unitPath(p.units[0])).json();
    EXPECT_EQ(unit["status"], 6);
    EXPECT_EQ(unit["deleted"], true);
    const std::string working = "/v1/crm/inventories/?disabled=false&group=" + std::to_string(p.id);
    // units[0] and units[1] are sold. Only the held, unsold units[2] stays in the working list.
    EXPECT_EQ(idsOf(s.get(working).json()), std::set<long long>{p.units[2]});

    // Undoing the sale brings them back as they were.
    auto back = s.post("/v1/crm/disable/", {{"ids", {sold.json()["id"]}}, {"disable", false}});
    // The sale's id is passed to /disable/ with disable set to false. The units return to status
    // 0, and all three are listed again.
    ASSERT_EQ(back.status, 200) << back.body;
    EXPECT_EQ(s.get(unitPath(p.units[0])).json()["status"], 0);
    EXPECT_EQ(idsOf(s.get(working).json()).size(), 3u);
}
