// Sets and services on orders: proposed set members, set and service lines,
// and the service catalogue they come from.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "OrderFixtures.h"
#include "support/CatalogFixtures.h"
#include "support/SetFixtures.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// Proposals are posted here, and a GET with a request query lists the sets already used on that
// order.
const std::string kProposals = kOrders + "sets/";

// Body and lens (replaced by a spare lens) required, a light optional; day and week tariffs.
struct Kit {
    // Their unit counts are 3, 2, 1 and 1. The proposal test depends on them: with one body
    // excluded, the third body gets no unit, and the third lens falls back to the spare.
    Product body, lens, spare, light;
    // These hold the set, its four items and its two tariffs. Each stays zero until the
    // constructor has made it on the server.
    long long id = 0, bodyItem = 0, lensItem = 0, spareItem = 0, lightItem = 0, day = 0, week = 0;

    // fixedTotal is sent as the set's "static" flag. Only the fixed-total test passes true.
    Kit(const Session& s, const std::string& name, bool fixedTotal = false) {
        body = makeProduct(s, name + " body", 3);
        lens = makeProduct(s, name + " lens", 2);
        spare = makeProduct(s, name + " spare", 1);
        light = makeProduct(s, name + " light", 1);
        json set = makeSet(s, name, {{"static", fixedTotal}});
        id = set["id"];
        bodyItem = addItem(s, id, {{"group_id", body.id}});
        lensItem = addItem(s, id, {{"group_id", lens.id}});
        // The spare item names lensItem as its alternative, so it stands in for a lens once the
        // lens units run out.
        spareItem = addItem(s, id, {{"group_id", spare.id}, {"alternative", lensItem}});
        // The light is optional and has a count of 2. Each proposed copy of the set therefore
        // carries two light lines.
        lightItem = addItem(s, id, {{"group_id", light.id}, {"required", false}, {"count", 2}});
        day = set["prices"][0]["id"];  // "Тариф 1" on the first period (hour), made a day tariff
        // The first tariff is moved from its default period to the day period. The set then has a
        // day tariff and, below, a week tariff.
        s.patch(kSets + std::to_string(id) + "/prices/" + std::to_string(day) + "/", {{"period", periodId(s, "Сутки")}});
        auto r = s.post(kSets + std::to_string(id) + "/prices/", {{"name", "Неделя"}, {"period", periodId(s, "Неделя")}});
        week = r.json()["id"];
        // The spare gets no cell of its own and is priced from the lens cell. One day of the set
        // sums to 100 + 50 + 10 × 2 = 170.
        addCells(s, day, {{bodyItem, "100"}, {lensItem, "50"}, {lightItem, "10"}});
        addCells(s, week, {{bodyItem, "500"}, {lensItem, "250"}, {lightItem, "40"}});
    }
};

// The status is checked with EXPECT, so the parsed body is still returned when it is wrong.
json propose(const Session& s, json body, int status = 200) {
    auto r = s.post(kProposals, body);
    EXPECT_EQ(r.status, status) << r.body;
    return r.json();
}

// A proposed line carries its unit as a nested object, or no object when none was free. Gives the
// unit's id, or JSON null in that case.
json unitOf(const json& line) { return line["inventory"].is_object() ? line["inventory"]["id"] : json(nullptr); }

}  // namespace

TEST(SetOrders, ProposalsFillEveryMemberWithFreeUnitsAndReplacements) {
    auto s = emptyTenant();
    Kit kit(s, "Prop kit");
    // The order spans exactly seven days, matching the week period asked for below.
    long long orderId = createOrder(s, {{"rent_start", "2031-05-01T10:00:00Z"}, {"rent_end", "2031-05-08T10:00:00Z"}});
    // A count of 3 asks for three copies of the set. exclude_ids keeps the first body unit out of
    // every copy.
    json lines = propose(s, {{"request", orderId}, {"set", kit.id}, {"time_period", periodId(s, "Неделя")},
                             {"filters", {{{"count", 3}, {"filter", json::object()}}}},
                             {"exclude_ids", {kit.body.units[0]}}});
    // Each copy has four lines: body, lens or spare, and two lights.
    ASSERT_EQ(lines.size(), 12u);  // 3 × (body, lens, light × 2)

    // perGroup counts lines per set_group key, and each proposed copy must get its own key.
    // byProduct keeps lines in proposal order per product.
    std::map<std::string, int> perGroup;
    std::set<long long> units;
    std::map<long long, std::vector<json>> byProduct;
    for (const auto& l : lines) {
        std::string key = l["set_group"];
        EXPECT_EQ(key.size(), 8u);
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << key;
        ++perGroup[key];
        EXPECT_EQ(l["set"], kit.id);
        // Proposed lines are not saved yet, so they have no id. They are rent lines (type 0).
        EXPECT_EQ(l["id"], nullptr);
        EXPECT_EQ(l["type"], 0);
        // A week is written as days followed by hh:mm:ss.
        EXPECT_EQ(l["tarif_duration"], "7 00:00:00");
        EXPECT_EQ(l["start_at"], "2031-05-01T10:00:00.000Z");
        if (!unitOf(l).is_null()) {
            // insert returns false when a unit appears on a second line. Null units are skipped,
            // because several lines may have none.
            EXPECT_TRUE(units.insert(unitOf(l).get<long long>()).second) << "a unit twice";
        }
        byProduct[l["inventory_group"]].push_back(l);
    }
    EXPECT_EQ(perGroup.size(), 3u);
    EXPECT_FALSE(units.count(kit.body.units[0]));
    // Bodies: two free after the excluded one, then none left.
    ASSERT_EQ(byProduct[kit.body.id].size(), 3u);
    EXPECT_EQ(unitOf(byProduct[kit.body.id][0]), kit.body.units[1]);
    // Three units minus the excluded one leave two, so the third copy's body has no unit.
    EXPECT_EQ(unitOf(byProduct[kit.body.id][2]), nullptr);
    // The first body's unit is units[1], and it carries the week cell of 500.
    EXPECT_EQ(byProduct[kit.body.id][0]["tarif_price"], "500.00");
    // Lenses: two of their own, the third set takes the spare at the lens's price and cell.
    ASSERT_EQ(byProduct[kit.lens.id].size(), 2u);
    ASSERT_EQ(byProduct[kit.spare.id].size(), 1u);
    EXPECT_EQ(unitOf(byProduct[kit.spare.id][0]), kit.spare.units[0]);
    EXPECT_EQ(byProduct[kit.spare.id][0]["tarif_price"], "250.00");
    // The spare line reuses the lens's tariff, not one of its own.
    EXPECT_EQ(byProduct[kit.spare.id][0]["tarif"], byProduct[kit.lens.id][0]["tarif"]);
    // Optional lights are proposed too, two per set, while units last.
    ASSERT_EQ(byProduct[kit.light.id].size(), 6u);
    EXPECT_EQ(byProduct[kit.light.id][0]["tarif_price"], "40.00");

    // Another period than the tariffs': the first tariff (day).
    json other = propose(s, {{"set", kit.id}, {"time_period", periodId(s, "Месяц")}, {"start_at", "2031-05-01T10:00:00Z"},
                             {"end_at", "2031-05-02T10:00:00Z"}});
    // With no count filter, one copy is proposed, giving four lines.
    ASSERT_EQ(other.size(), 4u);
    // The month period has no tariff of this set, so the first tariff (day) prices the line and
    // gives its duration.
    EXPECT_EQ(other[0]["tarif_price"], "100.00");
    EXPECT_EQ(other[0]["tarif_duration"], "1 00:00:00");

    // Unknown and foreign sets are not found.
    auto stranger = Session::demo();
    // Another tenant gets 404 for this set, exactly as for a set id that does not exist.
    EXPECT_EQ(stranger.post(kProposals, {{"set", kit.id}}).status, 404);
    EXPECT_EQ(s.post(kProposals, {{"set", 999999999}}).status, 404);
    // Asking for 1000 copies is refused as a bad request.
    EXPECT_EQ(s.post(kProposals, {{"set", kit.id}, {"filters", {{{"count", 1000}}}}}).status, 400);
}

TEST(SetOrders, AFixedTotalSetKeepsItsPriceAndSavedMembersPriceTheOrder) {
    auto s = emptyTenant();
    // The set is created with its "static" flag set.
    Kit kit(s, "Fixed kit", true);
    long long orderId = createOrder(s, {{"rent_start", "2031-06-01T10:00:00Z"}, {"rent_end", "2031-06-02T10:00:00Z"}});
    json lines = propose(s, {{"request", orderId}, {"set", kit.id}, {"time_period", periodId(s, "Сутки")}});
    ASSERT_EQ(lines.size(), 4u);
    double total = 0;
    json saved = json::array();
    // l is a copy, so the proposal lines stay unchanged for the set_group comparison after saving.
    for (auto l : lines) {
        total += std::stod(l["tarif_price"].get<std::string>());
        // Saving expects the unit as a plain id, not the nested object a proposal returns.
        l["inventory"] = unitOf(l);
        l.erase("id");
        saved.push_back(l);
    }
    EXPECT_DOUBLE_EQ(total, 170.0);  // the day tariff: 100 + 50 + 10 × 2
    auto created = bulkCreate(s, saved);
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(created.json()[0]["set"], kit.id);
    EXPECT_EQ(created.json()[0]["set_group"], lines[0]["set_group"]);
    // The order's price_discount shows the set's fixed total of 170.
    EXPECT_EQ(order(s, orderId)["price_discount"], "170.00");

    // Listing by request gives each set used on the order, with its items and prices.
    auto sets = s.get(kProposals + "?request=" + std::to_string(orderId));
    ASSERT_EQ(sets.status, 200) << sets.body;
    ASSERT_EQ(sets.json().size(), 1u);
    EXPECT_EQ(sets.json()[0]["id"], kit.id);
    EXPECT_EQ(sets.json()[0]["items"].size(), 4u);
    EXPECT_EQ(sets.json()[0]["prices"][0]["price"], "170.00");

    // A sale line goes without a unit, a warehouse or a counterparty.
    auto sale = bulkCreate(s, {{"request", orderId}, {"inventory", nullptr}, {"inventory_group", kit.light.id}, {"type", 1},
                               {"warehouse", nullptr}, {"counterparty", nullptr}, {"tarif_price", "30"}, {"tarif_duration", ""}});
    EXPECT_EQ(sale.status, 201) << sale.body;

    // A line naming another tenant's set, or none that exists, is refused.
    auto stranger = Session::demo();
    long long foreignSet = makeSet(stranger, "Foreign kit")["id"];
    for (long long set : {foreignSet, 999999999LL}) {
        // set_group is well formed, so only the set id can be at fault, and the error is keyed
        // under "set".
        auto r = bulkCreate(s, with(line(orderId, freshUnit(s), "1"), {{"set", set}, {"set_group", "abcdefgh"}}));
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_TRUE(r.json().contains("set")) << r.body;
    }
}

TEST(SetOrders, ServicesWithTariffsAndServiceLines) {
    auto s = emptyTenant();
    const std::string kServices = "/v1/crm/services/";
    // A null slug is accepted. The service is created as type 1 with no tariffs.
    auto created = s.post(kServices, {{"name", "Svc delivery"}, {"slug", nullptr}});
    ASSERT_EQ(created.status, 201) << created.body;
    const long long id = created.json()["id"];
    EXPECT_EQ(created.json()["type"], 1);
    EXPECT_EQ(created.json()["slug"], nullptr);
    EXPECT_EQ(created.json()["tarifs"], json::array());
    const std::string tarifs = kServices + std::to_string(id) + "/tarifs/";

    struct Case {
        const char* name;
        json body;
        int status;
    };
    // These cases cover the tariff rules: a one-time tariff needs no period, a per-period one
    // needs duriation, and a price is required and must not be negative.
    const std::vector<Case> cases = {
        {"one-time without a period", {{"name", "1"}, {"price", "3000"}, {"one_time_payment", true}}, 201},
        {"per period", {{"name", "2"}, {"price", "500"}, {"duriation", periodId(s, "Сутки")}}, 201},
        {"per period without one", {{"name", "3"}, {"price", "500"}}, 400},
        {"no price", {{"name", "4"}, {"one_time_payment", true}}, 400},
        {"negative price", {{"name", "5"}, {"price", "-1"}, {"one_time_payment", true}}, 400},
    };
    std::vector<long long> tariffIds;
    for (const auto& c : cases) {
        auto r = s.post(tarifs, c.body);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        // Accepted ids keep case order, so tariffIds[0] is the one-time tariff and tariffIds[1]
        // the per-day one.
        if (r.status == 201) tariffIds.push_back(r.json()["id"]);
    }
    ASSERT_EQ(tariffIds.size(), 2u);
    auto service = s.get(kServices + std::to_string(id) + "/").json();
    ASSERT_EQ(service["tarifs"].size(), 2u);
    // Tariffs are numbered from 1 in the order they were created.
    EXPECT_EQ(service["tarifs"][0]["order"], 1);
    EXPECT_EQ(service["tarifs"][1]["order"], 2);
    EXPECT_EQ(service["tarifs"][1]["duriation_name"], "Сутки");
    EXPECT_EQ(service["tarifs"][1]["duriation_time"], 86400);
    // Turning the one-time tariff into a per-period one without giving a period is refused.
    EXPECT_EQ(s.patch(tarifs + std::to_string(tariffIds[0]) + "/", {{"one_time_payment", false}}).status, 400);

    auto other = s.post(kServices, {{"name", "Svc cleaning"}});
    const long long otherId = other.json()["id"];
    auto stranger = Session::demo();
    auto foreign = stranger.post(kServices, {{"name", "Foreign"}});
    // Another tenant can neither read the service nor add tariffs to it; both answer 404.
    EXPECT_EQ(stranger.get(kServices + std::to_string(id) + "/").status, 404);
    EXPECT_EQ(stranger.post(tarifs, {{"name", "x"}, {"price", "1"}, {"one_time_payment", true}}).status, 404);

    long long orderId = createOrder(s, {{"rent_start", "2031-07-01T10:00:00Z"}, {"rent_end", "2031-07-03T10:00:00Z"}});
    // The line uses the one-time tariff, and its 3000 becomes the order's price_service.
    auto lineOk = s.post("/v1/crm/requests/services/",
                         {{"request", orderId}, {"service", id}, {"tarif", tariffIds[0]}, {"tarif_price", "3000"}});
    ASSERT_EQ(lineOk.status, 201) << lineOk.body;
    EXPECT_EQ(lineOk.json()["one_time_payment"], true);
    EXPECT_EQ(lineOk.json()["service_name"], "Svc delivery");
    EXPECT_EQ(order(s, orderId)["price_service"], "3000.00");

    // Each bad body is paired with the field its error must name: a foreign service, a tariff of
    // another service, and a tariff with no service.
    const std::vector<std::pair<json, const char*>> bad = {
        {{{"request", orderId}, {"service", foreign.json()["id"]}}, "service"},
        {{{"request", orderId}, {"service", otherId}, {"tarif", tariffIds[0]}}, "tarif"},
        {{{"request", orderId}, {"tarif", tariffIds[1]}}, "tarif"},
    };
    for (const auto& [body, field] : bad) {
        auto r = s.post("/v1/crm/requests/services/", body);
        EXPECT_EQ(r.status, 400) << body.dump() << r.body;
        EXPECT_TRUE(r.json().contains(field)) << r.body;
    }
    const std::string linePath = "/v1/crm/requests/services/" + std::to_string(lineOk.json()["id"].get<long long>()) + "/";
    // A saved line cannot move to another service, but it can move to another tariff of the same
    // service. one_time_payment then follows the new tariff.
    EXPECT_EQ(s.patch(linePath, {{"service", otherId}}).status, 400);
    auto moved = s.patch(linePath, {{"tarif", tariffIds[1]}});
    ASSERT_EQ(moved.status, 200) << moved.body;
    EXPECT_EQ(moved.json()["one_time_payment"], false);

    // The search matches both "Svc" services of this tenant. amount equals the order's service
    // total.
    auto general = s.get(kServices + "general/?search=Svc");
    ASSERT_EQ(general.status, 200) << general.body;
    EXPECT_EQ(general.json()["count"], 2);
    EXPECT_EQ(general.json()["amount"], order(s, orderId)["price_service"]);
}
