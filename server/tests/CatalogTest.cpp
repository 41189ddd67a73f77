// Products, units, tariffs, conditions and categories, archive and write-off,
// each kept inside its tenant and behind its permissions.
#include <gtest/gtest.h>

#include "support/CatalogFixtures.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Single-record paths end with a slash, and the tests below use that form.
std::string groupPath(long long id) { return "/v1/crm/groups/" + std::to_string(id) + "/"; }
std::string unitPath(long long id) { return "/v1/crm/inventories/" + std::to_string(id) + "/"; }

// Returns the ids from a page's "results" in the order the page lists them.
std::vector<long long> ids(const json& page) {
    std::vector<long long> out;
    for (auto& r : page["results"]) out.push_back(r["id"]);
    return out;
}

bool contains(const std::vector<long long>& list, long long id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

TEST(Catalog, ProductWithFiftyUnitsAndTwoTariffs) {
    auto s = Session::demo();
    auto category = s.post("/v1/crm/categories/", {{"name", "Камеры"}, {"comment", nullptr}});
    ASSERT_EQ(category.status, 201) << category.body;
    long long point = firstPointId(s);
    // The unique_id has surrounding spaces, which come back trimmed. One tariff price is a string
    // and the other a number; both come back as two-decimal strings.
    json body = {{"name", "Sony A7 III"},
                 {"type", 0},
                 {"category", category.json()["id"]},
                 {"unique_id", "  CAM-A7 "},
                 {"comment", ""},
                 {"lifetime", 36},
                 {"extra", {{"mount", "E"}}},
                 {"points", {0}},
                 {"rental_point", point},
                 {"tarif_form",
                  {{{"order", 1}, {"name", "Сутки"}, {"price", "5000"}, {"time_period", periodId(s, "Сутки")}},
                   {{"order", 2}, {"name", "Неделя"}, {"price", 25000}, {"time_period", periodId(s, "Неделя")}}}},
                 {"inventory_form", {{"count", 50}, {"buy_price", "450000"}, {"buy_date", "2026-01-15"}}}};
    auto created = s.post("/v1/crm/groups/", body);
    ASSERT_EQ(created.status, 201) << created.body;
    auto g = created.json();
    EXPECT_EQ(g["unique_id"], "CAM-A7");
    // Creating the product with inventory_form count 50 makes 50 units, all of them free.
    EXPECT_EQ(g["inventories_count"], 50);
    EXPECT_EQ(g["inventories_free"], 50);
    EXPECT_EQ(g["extra"]["mount"], "E");
    EXPECT_EQ(g["disabled"], false);
    ASSERT_EQ(g["tarifs"].size(), 2u);
    EXPECT_EQ(g["tarifs"][0]["name"], "Сутки");
    EXPECT_EQ(g["tarifs"][0]["order"], 1);
    EXPECT_EQ(g["tarifs"][1]["price"], "25000.00");

    // pageSize=100 puts all 50 units on one page, and ordering by id follows their numbering.
    auto units = s.get(groupPath(g["id"]) + "inventories/?ordering=id&pageSize=100").json();
    ASSERT_EQ(units["count"], 50);
    auto first = units["results"][0];
    // Each unit's id is the product's unique_id plus a three-digit number, running from 001 to
    // 050.
    EXPECT_EQ(first["unique_id"], "CAM-A7-001");
    EXPECT_EQ(units["results"][49]["unique_id"], "CAM-A7-050");
    EXPECT_EQ(first["name"], "Sony A7 III");
    EXPECT_EQ(first["rental_point"], point);
    EXPECT_EQ(first["category"], category.json()["id"]);
    EXPECT_EQ(first["buy_price"], "450000.00");
    // When a unit is created, its stock price starts equal to its buy price.
    EXPECT_EQ(first["stock_price"], "450000.00");
    EXPECT_EQ(first["status"], 0);
    EXPECT_EQ(first["tarifs"].size(), 2u);
    EXPECT_EQ(s.get("/v1/crm/tarifs/?inventory_group=" + g["id"].dump()).json()["count"], 2);

    // Statistics and statuses count the product's units.
    auto stats = s.get("/v1/crm/inventories/general/?group=" + g["id"].dump() + "&disabled=false").json();
    EXPECT_EQ(stats["company"]["count"], 50);
    EXPECT_EQ(stats["company"]["count_free"], 50);
    EXPECT_EQ(stats["rent_amount"], 0);
    // Asking for one product in group__in gives one status entry, which counts all 50 units.
    auto statuses = s.get("/v1/crm/groups/statuses/?group__in=" + g["id"].dump()).json();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0]["count"], 50);

    // More units later continue the numbering.
    auto more = s.patch(groupPath(g["id"]), {{"points", {0}}, {"inventory_form", {{"count", 2}, {"rental_point", point}}}});
    ASSERT_EQ(more.status, 200) << more.body;
    EXPECT_EQ(more.json()["inventories_count"], 52);
    auto last = s.get(groupPath(g["id"]) + "inventories/?ordering=-id&pageSize=1").json();
    EXPECT_EQ(last["results"][0]["unique_id"], "CAM-A7-052");
}

TEST(Catalog, ProductIsCreatedWholeOrNotAtAll) {
    auto s = Session::demo();
    auto other = Session::demo();
    long long point = firstPointId(s);
    json tariff = {{"order", 1}, {"name", "Сутки"}, {"price", "5000"}, {"time_period", periodId(s, "Сутки")}};
    json units = {{"count", 20}, {"rental_point", point}};
    struct Case {
        const char* what;
        json tariffs;
        json form;
        const char* field;
    };
    // Each of these variants breaks one field of a valid tariff and is used as the second tariff
    // of a case.
    json noPeriod = tariff;
    noPeriod.erase("time_period");
    json foreignPeriod = tariff;
    foreignPeriod["time_period"] = periodId(other, "Сутки");
    json badPrice = tariff;
    badPrice["price"] = "пять";
    // Each case has one bad input, and field is the key the 400 body must contain. The count of
    // 1001 is one over the 1000 that is accepted at the end.
    const Case cases[] = {
        {"too many units", {tariff}, {{"count", 1001}, {"rental_point", point}}, "count"},
        {"units without a rental point", {tariff}, {{"count", 5}}, "rental_point"},
        {"a rental tariff without a period", {tariff, noPeriod}, units, "time_period"},
        {"another tenant's period", {tariff, foreignPeriod}, units, "time_period"},
        {"a price that is no number", {tariff, badPrice}, units, "price"},
    };
    auto conn = TestService::instance().connect();
    // Counts the tenant's rows in a table straight from the database. The table name is
    // concatenated into the SQL, and only fixed names are passed in.
    auto countOf = [&](const std::string& table) {
        return tovu::db::asInt(conn->query("SELECT COUNT(*) FROM " + table + " WHERE tenant_id = ?", {s.tenantId}).scalar());
    };
    // These counts are taken before the failing posts. Matching them afterwards shows that no
    // tariff, unit or product from a failed request stayed behind.
    long long tariffsBefore = countOf("tariffs"), unitsBefore = countOf("inventories"), groupsBefore = countOf("inventory_groups");
    for (const auto& c : cases) {
        auto r = s.post("/v1/crm/groups/", {{"name", "Неудачный товар"}, {"points", {0}}, {"extra", json::object()},
                                             {"tarif_form", c.tariffs}, {"inventory_form", c.form}});
        EXPECT_EQ(r.status, 400) << c.what << ": " << r.body;
        EXPECT_TRUE(r.json().contains(c.field)) << c.what << ": " << r.body;
    }
    // Neither the product list nor the unit list finds anything under the failed product's name,
    // given here percent-encoded.
    EXPECT_EQ(s.get("/v1/crm/groups/?search=%D0%9D%D0%B5%D1%83%D0%B4%D0%B0%D1%87%D0%BD%D1%8B%D0%B9").json()["count"], 0);
    EXPECT_EQ(s.get("/v1/crm/inventories/?search=%D0%9D%D0%B5%D1%83%D0%B4%D0%B0%D1%87%D0%BD%D1%8B%D0%B9").json()["count"], 0);
    EXPECT_EQ(countOf("tariffs"), tariffsBefore);
    EXPECT_EQ(countOf("inventories"), unitsBefore);
    EXPECT_EQ(countOf("inventory_groups"), groupsBefore);
    // The maximum is allowed, in one go.
    auto big = s.post("/v1/crm/groups/", {{"name", "Кабель HDMI"}, {"points", {0}},
                                          {"inventory_form", {{"count", 1000}, {"rental_point", point}}}});
    ASSERT_EQ(big.status, 201) << big.body;
    EXPECT_EQ(big.json()["inventories_count"], 1000);
}

TEST(Catalog, UnitChangesKeepCustomFieldsTheyDoNotCarry) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Canon R5", 3);
    long long unit = p.units[0];
    // extra is merged: the second patch carries only total_distance, yet color and vin are kept.
    auto r = s.patch(unitPath(unit), {{"extra", {{"color", "чёрный"}, {"vin", "JT123"}, {"made", 2021}}}});
    ASSERT_EQ(r.status, 200) << r.body;
    r = s.patch(unitPath(unit), {{"extra", {{"total_distance", 15000}}}});
    ASSERT_EQ(r.status, 200) << r.body;
    auto extra = r.json()["extra"];
    EXPECT_EQ(extra["color"], "чёрный");
    EXPECT_EQ(extra["vin"], "JT123");
    EXPECT_EQ(extra["total_distance"], 15000);
    // null clears one field; a change without `extra` leaves all of them.
    extra = s.patch(unitPath(unit), {{"extra", {{"vin", nullptr}}}}).json()["extra"];
    EXPECT_FALSE(extra.contains("vin"));
    EXPECT_EQ(extra["color"], "чёрный");
    long long state = s.get("/v1/crm/inventories/states/?ordering=id").json()["results"][0]["id"];
    // A null comment is stored as an empty string, and the status of 2 sent by the client is
    // ignored.
    auto changed = s.patch(unitPath(unit), {{"name", "Canon R5 №1"}, {"state", state}, {"comment", nullptr},
                                            {"status", 2}});
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["name"], "Canon R5 №1");
    EXPECT_EQ(changed.json()["state"], state);
    EXPECT_EQ(changed.json()["comment"], "");
    EXPECT_EQ(changed.json()["status"], 0);  // set by the service only
    EXPECT_EQ(changed.json()["extra"]["color"], "чёрный");
    // Vehicle data: the plate is searchable and sortable.
    auto car = s.patch(unitPath(p.units[1]), {{"car", {{"brand", "Toyota"}, {"model", "Camry"}, {"number", "001AAA01"}}}});
    ASSERT_EQ(car.status, 200) << car.body;
    EXPECT_EQ(car.json()["car"]["type"], "CAR");
    // A plate prefix finds the unit, and car__number is accepted as a sort key.
    EXPECT_EQ(s.get("/v1/crm/inventories/?search=001AAA&ordering=car__number").json()["count"], 1);
    EXPECT_EQ(s.patch(unitPath(p.units[1]), {{"car", {{"type", "BOAT"}}}}).status, 400);
}

TEST(Catalog, WriteOffArchiveAndRestore) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Godox SL60", 4);
    // Method 2 with a type and a comment in extra takes one of the four units out, so the unit's
    // status becomes 8 and the product's free count drops to 3.
    auto off = s.post("/v1/crm/disable/", {{"inventory_ids", {p.units[1]}}, {"method", 2}, {"disable", true},
                                           {"extra", {{"type", "1"}, {"comment", "Утерян клиентом"}}}});
    ASSERT_EQ(off.status, 201) << off.body;
    EXPECT_EQ(s.get(unitPath(p.units[1])).json()["status"], 8);
    EXPECT_EQ(s.get(groupPath(p.id)).json()["inventories_free"], 3);
    // A restore names archive records by id and sets disable to false, which returns the unit to
    // status 0.
    auto restored = s.post("/v1/crm/disable/", {{"ids", {off.json()["id"]}}, {"disable", false}});
    ASSERT_EQ(restored.status, 200) << restored.body;
    EXPECT_EQ(s.get(unitPath(p.units[1])).json()["status"], 0);

    // A unit archived on its own stays archived when its product comes back.
    ASSERT_EQ(s.post("/v1/crm/disable/", {{"inventory_ids", {p.units[0]}}, {"method", 1}, {"disable", true}}).status, 201);
    auto archived = s.post("/v1/crm/disable/", {{"group_ids", {p.id}}, {"method", 1}, {"disable", true}, {"comment", "Сезон"}});
    ASSERT_EQ(archived.status, 201) << archived.body;
    EXPECT_FALSE(contains(ids(s.get("/v1/crm/groups/?disabled=false&pageSize=100").json()), p.id));
    EXPECT_TRUE(contains(ids(s.get("/v1/crm/groups/?disabled=true&pageSize=100").json()), p.id));
    // While the product is archived, none of its units is listed as not disabled.
    EXPECT_EQ(s.get("/v1/crm/inventories/?group=" + std::to_string(p.id) + "&disabled=false").json()["count"], 0);
    auto records = s.get("/v1/crm/disable/?method=1").json();
    // The first method-1 record on the list carries the comment given with the product's archive.
    EXPECT_EQ(records["results"][0]["comment"], "Сезон");

    // Restoring by group_ids brings back the product and units 1 to 3; unit 0 keeps its own
    // archive, which leaves 3 units.
    ASSERT_EQ(s.post("/v1/crm/disable/", {{"group_ids", {p.id}}, {"disable", false}}).status, 200);
    EXPECT_EQ(s.get(groupPath(p.id)).json()["disabled"], false);
    auto back = ids(s.get("/v1/crm/inventories/?group=" + std::to_string(p.id) + "&disabled=false").json());
    EXPECT_EQ(back.size(), 3u);
    EXPECT_FALSE(contains(back, p.units[0]));

    // Deleted for good: gone from every list and from reads.
    ASSERT_EQ(s.del(unitPath(p.units[3])).status, 204);
    EXPECT_EQ(s.get(unitPath(p.units[3])).status, 404);
    ASSERT_EQ(s.del(groupPath(p.id)).status, 204);
    EXPECT_EQ(s.get(groupPath(p.id)).status, 404);
    // A deleted product is not even listed among the archived ones.
    EXPECT_FALSE(contains(ids(s.get("/v1/crm/groups/?disabled=true&pageSize=100").json()), p.id));
}

TEST(Catalog, TariffsOfProductsAndUnits) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Aputure 300d", 2);
    long long day = periodId(s, "Сутки");
    // The unit's first own tariff gets order 1 and keeps exactly the weekdays 0 and 4.
    auto own = s.post("/v1/crm/tarifs/", {{"inventory", p.units[0]}, {"name", "Будни"}, {"price", "4000"},
                                          {"time_period", day}, {"all_days", false}, {"weekdays", {0, 4}}});
    ASSERT_EQ(own.status, 201) << own.body;
    EXPECT_EQ(own.json()["order"], 1);
    EXPECT_EQ(own.json()["all_days"], false);
    EXPECT_EQ(own.json()["weekdays"], json({0, 4}));
    auto unit = std::to_string(p.units[0]);
    // scope=inventory lists only the unit's own tariff. Without it, for_inventory also includes
    // the product's two tariffs, which makes 3.
    EXPECT_EQ(s.get("/v1/crm/tarifs/?for_inventory=" + unit + "&scope=inventory").json()["count"], 1);
    EXPECT_EQ(s.get("/v1/crm/tarifs/?for_inventory=" + unit).json()["count"], 3);
    EXPECT_EQ(s.get("/v1/crm/tarifs/?inventory_group=" + std::to_string(p.id) + "&time_period__isnull=false").json()["count"], 2);

    // A new product tariff goes last; all days when the form says so.
    auto third = s.post("/v1/crm/tarifs/", {{"inventory_group", p.id}, {"name", "Месяц"}, {"price", "80000"},
                                            {"time_period", periodId(s, "Месяц")}, {"all_days", true}});
    ASSERT_EQ(third.status, 201) << third.body;
    EXPECT_EQ(third.json()["order"], 3);
    EXPECT_EQ(third.json()["weekdays"].size(), 7u);

    // Reordering in one call: the week becomes the standard tariff.
    auto t = p.record["tarifs"];
    auto moved = s.post("/v1/crm/tarifs/bulk/", {{"add", json::array()},
                                                  {"edit", {{{"id", t[1]["id"]}, {"order", 1}}, {{"id", t[0]["id"]}, {"order", 2}}}}});
    ASSERT_EQ(moved.status, 200) << moved.body;
    auto tariffs = s.get("/v1/crm/tarifs/?inventory_group=" + std::to_string(p.id)).json()["results"];
    EXPECT_EQ(tariffs[0]["name"], "Неделя");

    struct Case {
        const char* what;
        json body;
        const char* field;
    };
    // Weekday 7 is rejected, and so is an empty weekday list. A tariff with neither a product nor
    // a unit is reported under inventory_group.
    const Case bad[] = {
        {"no owner", {{"name", "x"}, {"price", "1"}, {"time_period", day}}, "inventory_group"},
        {"no price", {{"inventory_group", p.id}, {"time_period", day}}, "price"},
        {"negative price", {{"inventory_group", p.id}, {"price", "-5"}, {"time_period", day}}, "price"},
        {"weekday 7", {{"inventory_group", p.id}, {"price", "1"}, {"time_period", day}, {"weekdays", {7}}}, "weekdays"},
        {"no weekday", {{"inventory_group", p.id}, {"price", "1"}, {"time_period", day}, {"weekdays", json::array()}}, "weekdays"},
    };
    for (const auto& c : bad) {
        auto r = s.post("/v1/crm/tarifs/", c.body);
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_TRUE(r.json().contains(c.field)) << c.what << ": " << r.body;
    }
    // One bad row in a bulk call keeps the good ones out too.
    auto before = s.get("/v1/crm/tarifs/?inventory_group=" + std::to_string(p.id)).json()["count"];
    EXPECT_EQ(s.post("/v1/crm/tarifs/bulk_create/", {{"tarifs", {{{"inventory_group", p.id}, {"price", "1"}, {"time_period", day}},
                                                                 {{"inventory_group", p.id}, {"price", "x"}}}}}).status,
              400);
    EXPECT_EQ(s.get("/v1/crm/tarifs/?inventory_group=" + std::to_string(p.id)).json()["count"], before);

    // Sale products price without a period.
    auto sale = s.post("/v1/crm/groups/", {{"name", "Батарейка AA"}, {"type", 1}, {"points", {0}},
                                           {"tarif_form", {{{"order", 1}, {"name", "Цена"}, {"price", "300"}}}}});
    ASSERT_EQ(sale.status, 201) << sale.body;
    EXPECT_TRUE(sale.json()["tarifs"][0]["time_period"].is_null());
}

TEST(Catalog, CategoriesStatesTransferAndChangeOfProduct) {
    auto s = Session::demo();
    auto root = s.post("/v1/crm/categories/", {{"name", "Свет"}, {"comment", nullptr}}).json();
    auto child = s.post("/v1/crm/categories/", {{"name", "LED"}, {"parent", root["id"]}, {"slug", "led-panels"}});
    ASSERT_EQ(child.status, 201) << child.body;
    // Making the root a child of its own child would form a loop, so it is refused; a slug with
    // capitals and a space is refused too.
    EXPECT_EQ(s.patch("/v1/crm/categories/" + root["id"].dump() + "/", {{"parent", child.json()["id"]}}).status, 400);
    EXPECT_EQ(s.post("/v1/crm/categories/", {{"name", "x"}, {"slug", "Bad Slug"}}).status, 400);
    auto state = s.post("/v1/crm/inventories/states/", {{"name", "Разбит"}, {"color", "#ff0000"}, {"disable", true}});
    ASSERT_EQ(state.status, 201) << state.body;
    auto constants = s.get("/v1/crm/constants/").json();
    bool listed = false;
    // The new state appears among the constants together with its disable flag, and the child
    // category appears with its parent.
    for (auto& st : constants["INVENTORY_STATE_STATUS"]) listed |= st["id"] == state.json()["id"] && st["disable"] == true;
    EXPECT_TRUE(listed);
    bool categoryListed = false;
    for (auto& c : constants["INVENTORY_CATEGORIES"]) categoryListed |= c["id"] == child.json()["id"] && c["parent"] == root["id"];
    EXPECT_TRUE(categoryListed);

    auto a = makeProduct(s, "Светильник A", 3);
    auto b = makeProduct(s, "Светильник B", 1);
    auto point = s.post("/v1/crm/rental_points/", {{"name", "Склад"}}).json()["id"];
    // Two of product a's units move to the new point; the unit filter then counts 2, and the
    // product filter counts a once.
    auto moved = s.post("/v1/crm/inventories/transfer/", {{"inventories", {a.units[0], a.units[1]}}, {"rental_point", point}});
    ASSERT_EQ(moved.status, 200) << moved.body;
    EXPECT_EQ(s.get("/v1/crm/inventories/?rental_point=" + point.dump()).json()["count"], 2);
    EXPECT_EQ(s.get("/v1/crm/groups/?rental_point=" + point.dump()).json()["count"], 1);
    // bulk_update moves a.units[2] to product b, so b goes from 1 unit to 2 and a from 3 to 2. The
    // earlier transfer did not change these counts.
    auto changed = s.post("/v1/crm/inventories/bulk_update/", {{"id", b.id}, {"inventories", {a.units[2]}}});
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(s.get(groupPath(b.id)).json()["inventories_count"], 2);
    EXPECT_EQ(s.get(groupPath(a.id)).json()["inventories_count"], 2);
    // A transfer that names no rental_point is rejected.
    EXPECT_EQ(s.post("/v1/crm/inventories/transfer/", {{"inventories", {a.units[0]}}}).status, 400);
}

TEST(Catalog, AnotherTenantCanNeitherSeeNorChangeIt) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Sony FX3", 3);
    auto other = Session::demo();
    std::string unit = std::to_string(p.units[0]);
    EXPECT_EQ(other.get(groupPath(p.id)).status, 404);
    EXPECT_EQ(other.get(unitPath(p.units[0])).status, 404);
    EXPECT_EQ(other.patch(unitPath(p.units[0]), {{"name", "чужой"}}).status, 404);
    EXPECT_EQ(other.patch(groupPath(p.id), {{"name", "чужой"}}).status, 404);
    EXPECT_EQ(other.del(groupPath(p.id)).status, 404);
    EXPECT_FALSE(contains(ids(other.get("/v1/crm/groups/?pageSize=1000").json()), p.id));
    EXPECT_FALSE(contains(ids(other.get("/v1/crm/inventories/?pageSize=1000").json()), p.units[0]));
    EXPECT_EQ(other.get("/v1/crm/tarifs/?inventory_group=" + std::to_string(p.id)).json()["count"], 0);
    EXPECT_EQ(other.get("/v1/crm/tarifs/?for_inventory=" + unit).json()["count"], 0);
    EXPECT_EQ(other.get("/v1/crm/tarifs/" + p.record["tarifs"][0]["id"].dump() + "/").status, 404);
    // Write requests that point at the other tenant's records return 400, while reads return 404.
    EXPECT_EQ(other.post("/v1/crm/tarifs/", {{"inventory_group", p.id}, {"price", "1"}, {"time_period", periodId(other, "Сутки")}}).status, 400);
    EXPECT_EQ(other.post("/v1/crm/disable/", {{"group_ids", {p.id}}, {"method", 1}}).status, 400);
    EXPECT_EQ(other.post("/v1/crm/disable/", {{"inventory_ids", {p.units[0]}}, {"method", 0}}).status, 400);
    EXPECT_EQ(other.post("/v1/crm/inventories/transfer/", {{"inventories", {p.units[0]}}, {"rental_point", firstPointId(other)}}).status, 400);
    EXPECT_EQ(other.post("/v1/crm/inventories/bulk_update/", {{"id", p.id}, {"inventories", {p.units[0]}}}).status, 400);
    // Passing the first tenant's id instead of the session's own gives 403.
    EXPECT_EQ(other.get(groupPath(p.id), s.tenantId).status, 403);
    EXPECT_EQ(other.get("/v1/crm/groups/statuses/?group__in=" + std::to_string(p.id)).json().size(), 0u);
    // Nothing changed.
    auto unitNow = s.get(unitPath(p.units[0])).json();
    EXPECT_EQ(unitNow["name"], "Sony FX3");
    EXPECT_EQ(unitNow["deleted"], false);
    EXPECT_EQ(s.get(groupPath(p.id)).json()["inventories_count"], 3);
}

TEST(Catalog, StaffNeedTheirPermissions) {
    auto owner = Session::demo();
    auto p = makeProduct(owner, "Zoom H6", 2);
    long long cashierRole = 0;
    // Picks the id of the role whose type is "cashier"; it stays 0 if no such role is listed.
    for (auto& r : owner.get("/v1/crm/permissions/groups/").json())
        if (r["type"] == "cashier") cashierRole = r["id"];
    // The tenant id in the address keeps the email distinct for each new demo tenant.
    std::string email = "cashier." + std::to_string(owner.tenantId) + "@catalog.example.com";
    ASSERT_EQ(owner.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"group", cashierRole}}).status, 201);
    auto cashier = Session::login(email, "password-123");
    // The cashier session is pointed at the owner's tenant so that its requests reach the owner's
    // records.
    cashier.tenantId = owner.tenantId;
    // A cashier may read products and units, but every write below is refused with 403.
    EXPECT_EQ(cashier.get(groupPath(p.id)).status, 200);
    EXPECT_EQ(cashier.get("/v1/crm/inventories/").status, 200);
    EXPECT_EQ(cashier.post("/v1/crm/groups/", {{"name", "x"}}).status, 403);
    EXPECT_EQ(cashier.patch(unitPath(p.units[0]), {{"name", "x"}}).status, 403);
    EXPECT_EQ(cashier.post("/v1/crm/disable/", {{"inventory_ids", {p.units[0]}}, {"method", 2}}).status, 403);
    EXPECT_EQ(cashier.post("/v1/crm/tarifs/", {{"inventory_group", p.id}, {"price", "1"}}).status, 403);
    EXPECT_EQ(cashier.post("/v1/crm/inventories/transfer/", {{"inventories", {p.units[0]}}, {"rental_point", firstPointId(owner)}}).status, 403);
    // The refused patch left the unit's name as it was.
    EXPECT_EQ(owner.get(unitPath(p.units[0])).json()["name"], "Zoom H6");
}
