// The order list (tabs, filters, ordering, counts, totals), who may see and
// change orders, the products the editor is offered, and overdue control.
#include <gtest/gtest.h>

#include "OrderFixtures.h"
#include "common/Time.h"
#include "orders/ExceedJob.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// Keeps the ids in response order, so comparing with an expected vector checks the ordering as
// well as which orders are present.
std::vector<long long> ids(const json& page) {
    std::vector<long long> out;
    for (auto& r : page["results"]) out.push_back(r["id"]);
    return out;
}

// One order per status 0, 1, 2 with one line each (prices 100, 200, 300),
// then the statuses of the rest set as actions would: 3 cancelled, 4 completed
// and paid, 5 debtor, 6 exceeded; and one archived request.
std::map<std::string, long long> ordersInEveryStatus(const Session& s) {
    std::map<std::string, long long> out;
    const char* names[] = {"request", "reserve", "inrent", "cancelled", "completed", "debtor", "exceed", "deleted"};
    auto conn = TestService::instance().connect();
    for (int i = 0; i < 8; ++i) {
        // Order i runs from day i+1 to day i+2 of the month. For example, i = 2 ("inrent") runs
        // from the 3rd to the 4th. The start_at/end_at tab below depends on these days.
        char start[40], end[40];
        std::snprintf(start, sizeof start, "2031-09-%02dT10:00:00Z", i + 1);
        std::snprintf(end, sizeof end, "2031-09-%02dT10:00:00Z", i + 2);
        // Orders are created with status 0, 1 or 2 only (std::min caps i at 2); the statuses 3 to
        // 6 are written in SQL below.
        long long id = createOrder(s, {{"rent_start", start}, {"rent_end", end}, {"status", std::min(i, 2)},
                                       {"unique_id", std::string("R-") + names[i]}});
        // Prices are 100 × (i + 1): "request" is 100, "debtor" 600, "exceed" 700 and "deleted"
        // 800.
        EXPECT_EQ(bulkCreate(s, {line(id, freshUnit(s), std::to_string(100 * (i + 1)))}).status, 201);
        out[names[i]] = id;
    }
    conn->query("UPDATE orders SET status = 3 WHERE id = ?", {out["cancelled"]});
    // "completed" (price 500) is paid in full with no debt. "debtor" (price 600) has paid 100 and
    // owes 600 - 100 = 500.
    conn->query("UPDATE orders SET status = 4, paid_amount = price_discount, debt = 0, payment_status = 1 WHERE id = ?",
                {out["completed"]});
    conn->query("UPDATE orders SET status = 5, paid_amount = 100, debt = price_discount - 100, payment_status = 2 WHERE id = ?",
                {out["debtor"]});
    conn->query("UPDATE orders SET status = 6 WHERE id = ?", {out["exceed"]});
    // The archived order is removed through the API and is still counted and listed under deleted.
    EXPECT_EQ(s.del(kOrders + std::to_string(out["deleted"]) + "/").status, 204);
    return out;
}

}  // namespace

TEST(OrderList, TabsCountsTotalsAndOrdering) {
    auto s = emptyTenant();
    auto o = ordersInEveryStatus(s);

    // "all" is 7: the eight orders minus the archived one.
    auto counts = s.get(kOrders + "counts/?status=1").json();  // the open tab does not change the counts
    const json expected = {{"all", 7}, {"request", 1}, {"reserve", 1}, {"inrent", 1}, {"completed", 1},
                           {"cancelled", 1}, {"debtor", 1}, {"exceed", 1}, {"deleted", 1}};
    EXPECT_EQ(counts, expected);

    struct Tab {
        std::string query;
        std::vector<long long> ids;
    };
    // Results appear newest first unless ordering is given. The date tab keeps orders that touch
    // the 3rd–4th: reserve (2nd–3rd), inrent and cancelled (4th–5th). For -debt with
    // payment_status 0, the unpaid orders' debts rank exceed (700) before cancelled (400).
    const Tab tabs[] = {
        {"status=0&grant=false", {o["request"]}},
        {"status=6", {o["exceed"]}},
        {"status__in=2,6,5&payment_status__in=0,2", {o["exceed"], o["debtor"], o["inrent"]}},
        {"deleted=true", {o["deleted"]}},
        {"search=R-reserve", {o["reserve"]}},
        {"search=" + std::to_string(o["inrent"]), {o["inrent"]}},
        {"start_at=2031-09-03&end_at=2031-09-04", {o["cancelled"], o["inrent"], o["reserve"]}},
        {"ordering=price_discount&pageSize=3", {o["request"], o["reserve"], o["inrent"]}},
        {"ordering=-debt&payment_status=0&pageSize=2", {o["exceed"], o["cancelled"]}},
    };
    for (const auto& t : tabs) {
        auto page = s.get(kOrders + "?" + t.query);
        ASSERT_EQ(page.status, 200) << t.query << page.body;
        EXPECT_EQ(ids(page.json()), t.ids) << t.query;
    }
    // Ordering by a field outside the allowed set is refused, not ignored.
    EXPECT_EQ(s.get(kOrders + "?ordering=client__name").status, 400);

    auto page = s.get(kOrders + "?status=2").json();
    ASSERT_EQ(page["count"], 1);
    const auto& rec = page["results"][0];
    EXPECT_EQ(rec["price_discount"], "300.00");
    ASSERT_EQ(rec["inventories"].size(), 1u);
    EXPECT_EQ(rec["inventories"][0]["inventory_name"], "Камера");
    EXPECT_EQ(rec["inventories"][0]["started"], false);

    // For statuses 4 and 5: prices 500 + 600 = 1100, paid 500 + 100 = 600, and debt 0 + 500 = 500.
    auto sums = s.get(kOrders + "amount/?status__in=4,5").json();
    EXPECT_EQ(sums["price_discount_sum"], "1100.00");
    EXPECT_EQ(sums["paid_amount_sum"], "600.00");
    EXPECT_EQ(sums["debt_amount_sum"], "500.00");
    // The prices of 100 through 700 add up to 2800; the archived order's 800 is not included.
    EXPECT_EQ(s.get(kOrders + "amount/").json()["price_discount_sum"], "2800.00");  // archived orders are left out
}

TEST(OrderList, CustomFieldFiltersAndClients) {
    auto s = emptyTenant();
    // A filter on extra__source works only after source is declared as one of the tenant's order
    // fields.
    ASSERT_EQ(s.patch("/v1/crm/settings/custom_fields/", {{"order", {{{"name", "source"}, {"type", "string"}}}}}).status, 200);
    auto client = s.post("/v1/crm/clients/", {{"name", "Клиент списка"}, {"phone", "+77761000042"}});
    ASSERT_EQ(client.status, 201) << client.body;
    const std::string clientId = client.json()["id"].dump();
    long long a = createOrder(s, {{"extra", {{"source", "сайт"}}}, {"client", client.json()["id"]}});
    createOrder(s, {{"extra", {{"source", "звонок"}}}});
    // The URL-encoded value is the source given to order a, so only a matches, and its client
    // comes back embedded.
    auto page = s.get(kOrders + "?extra__source=%D1%81%D0%B0%D0%B9%D1%82").json();
    ASSERT_EQ(ids(page), std::vector<long long>{a});
    EXPECT_EQ(page["results"][0]["client"]["name"], "Клиент списка");
    // The client id is passed as its JSON text.
    EXPECT_EQ(s.get(kOrders + "?client=" + clientId).json()["count"], 1);
}

TEST(OrderList, RentalPointDeliveryAndCustomFieldFilters) {
    auto s = emptyTenant();
    // The fields cover three value types, plus one name that holds a space and quotes; the last
    // case filters on that name URL-encoded.
    const json fields = {{"order", {{{"name", "source"}, {"type", "string"}}, {{"name", "vip"}, {"type", "boolean"}},
                                    {{"name", "floor"}, {"type", "integer"}}, {{"name", "note \"x\""}, {"type", "string"}}}}};
    ASSERT_EQ(s.patch("/v1/crm/settings/custom_fields/", fields).status, 200);
    auto point = s.post("/v1/crm/rental_points/", {{"name", "Склад"}}).json()["id"];
    long long a = createOrder(s, {{"rental_point", point}, {"extra", {{"source", "сайт"}, {"vip", true}, {"floor", 3}}}});
    long long b = createOrder(s, {{"rental_point", nullptr}, {"extra", {{"source", "звонок"}, {"vip", false}, {"floor", 12}}}});
    long long c = createOrder(s, {{"rental_point", nullptr}, {"extra", {{"note \"x\"", "да"}}}});
    const std::string site = "%D1%81%D0%B0%D0%B9%D1%82";  // "сайт"

    struct Case {
        std::string query;
        std::vector<long long> ids;
    };
    // With no ordering, the list is c, b, a, newest first. An empty value, as in "has_delivery="
    // or "extra__source=", filters nothing. extra__floor=1 finds no order, so 12 is not matched by
    // its leading digit.
    const Case cases[] = {
        {"rental_point=" + point.dump(), {a}},
        {"rental_point__isnull=true", {c, b}},
        {"has_delivery=1", {}},
        {"has_delivery=0", {c, b, a}},
        {"has_delivery=", {c, b, a}},
        {"extra__source=" + site, {a}},
        {"extra__source=" + site + "&rental_point=" + point.dump(), {a}},
        {"extra__source=" + site + "&has_delivery=1", {}},
        {"extra__source=", {c, b, a}},
        {"extra__vip=true", {a}},
        {"extra__vip=false", {b}},
        {"extra__floor=12", {b}},
        {"extra__floor=1", {}},
        {"extra__note%20%22x%22=%D0%B4%D0%B0", {c}},
    };
    for (const auto& t : cases) {
        auto page = s.get(kOrders + "?" + t.query);
        ASSERT_EQ(page.status, 200) << t.query << page.body;
        EXPECT_EQ(ids(page.json()), t.ids) << t.query;
        // The tab counts and the totals see the same orders.
        auto counts = s.get(kOrders + "counts/?" + t.query);
        ASSERT_EQ(counts.status, 200) << t.query << counts.body;
        // For every filter, the counts endpoint's "all" must equal the number of listed ids, and
        // totals must accept the same query.
        EXPECT_EQ(counts.json()["all"], t.ids.size()) << t.query;
        EXPECT_EQ(s.get(kOrders + "amount/?" + t.query).status, 200) << t.query;
    }

    // Names that are not the tenant's order fields never reach the database.
    for (const std::string bad : {"extra__nosuch=1", "extra__source%27%29%20OR%201%3D1--=1", "has_delivery=maybe"})
        for (const std::string path : {"", "counts/", "amount/"}) {
            // Each unknown or malformed parameter is refused with 400 on the list, the counts and
            // the totals alike.
            auto r = s.get(kOrders + path + "?" + bad);
            EXPECT_EQ(r.status, 400) << path << bad << r.body;
        }
    // The error body names the refused parameter under "field".
    EXPECT_EQ(s.get(kOrders + "?extra__nosuch=1").json()["field"], "extra__nosuch");
}

// The list's export asks for every filtered order in one page.
TEST(OrderList, OnePageHoldsTheWholeListForTheExport) {
    auto s = emptyTenant();
    // A recursive CTE inserts 1205 orders in one statement, each with the same one-day span, so
    // all of them pass the date filter below.
    TestService::instance().connect()->query(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1205) "
        "INSERT INTO orders (tenant_id, rent_start, rent_end) SELECT CAST(? AS BIGINT), ?, ? FROM n",
        {s.tenantId, "2031-01-01T10:00:00.000Z", "2031-01-02T10:00:00.000Z"});
    // When pageSize equals the total, one page holds every order and "next" is null.
    auto page = s.get(kOrders + "?page=1&pageSize=1205&start_at=2031-01-01&end_at=2031-01-01");
    ASSERT_EQ(page.status, 200) << page.body.substr(0, 300);
    EXPECT_EQ(page.json()["count"], 1205);
    EXPECT_EQ(page.json()["results"].size(), 1205u);
    EXPECT_TRUE(page.json()["next"].is_null());
    // A pageSize far above the total still returns all 1205 orders.
    EXPECT_EQ(s.get(kOrders + "?page=1&pageSize=100000").json()["results"].size(), 1205u);
}

TEST(OrderList, OrdersStayInsideTheirTenantAndNeedRights) {
    auto a = emptyTenant();
    auto b = emptyTenant();
    long long mine = createOrder(a, json::object());
    long long unitOfB = freshUnit(b);
    const std::string path = kOrders + std::to_string(mine) + "/";
    EXPECT_EQ(b.get(path).status, 404);
    EXPECT_EQ(b.patch(path, {{"unique_id", "x"}}).status, 404);
    EXPECT_EQ(b.del(path).status, 404);
    EXPECT_EQ(b.get(kOrders).json()["count"], 0);
    // To b, a's order is unknown (404). a may not put b's unit on its own order (400).
    EXPECT_EQ(bulkCreate(b, {line(mine, unitOfB, "1")}).status, 404);
    EXPECT_EQ(bulkCreate(a, {line(mine, unitOfB, "1")}).status, 400);  // another company's unit
    auto created = bulkCreate(a, {line(mine, freshUnit(a), "1")});
    ASSERT_EQ(created.status, 201);
    long long lineId = created.json()[0]["id"];
    EXPECT_EQ(b.get(kLines + std::to_string(lineId) + "/").status, 404);
    EXPECT_EQ(b.post(kLines + "bulk_update/", {{"inventories", {{{"id", lineId}, {"tarif_price", "9"}}}}}).status, 404);
    EXPECT_EQ(b.post(kLines + "bulk_delete/", {{"ids", json::array({lineId})}}).status, 400);  // no line of b's
    EXPECT_EQ(linesOf(a, mine).size(), 1u);

    // A courier sees orders but changes nothing; completed orders are closed to a cashier.
    std::string email = "courier." + std::to_string(a.tenantId) + "@example.com";
    long long courierRole = 0, cashierRole = 0;
    // Role ids are found by the group type in the tenant's list; each stays 0 if that type is
    // missing.
    for (auto& r : a.get("/v1/crm/permissions/groups/").json()) {
        if (r["type"] == "courier") courierRole = r["id"];
        if (r["type"] == "cashier") cashierRole = r["id"];
    }
    ASSERT_EQ(a.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"group", courierRole}}).status, 201);
    auto courier = Session::login(email, "password-123");
    courier.tenantId = a.tenantId;
    EXPECT_EQ(courier.get(path).status, 200);
    EXPECT_EQ(courier.post(kOrders, json::object()).status, 403);
    EXPECT_EQ(courier.patch(path, {{"unique_id", "x"}}).status, 403);
    EXPECT_EQ(courier.post(kLines + "bulk_delete/", {{"ids", json::array({lineId})}}).status, 403);

    // A cashier without the right to change completed orders.
    auto conn = TestService::instance().connect();
    // Removes change_completed from the cashier group by value. The cashier may still edit the
    // order until SQL sets it to status 4; after that, the order and its lines refuse the
    // cashier's edits with 403.
    auto closed = conn->query("SELECT id FROM permissions WHERE codename = 'change_completed'").scalar();
    json perms = a.get("/v1/crm/permissions/groups/" + std::to_string(cashierRole) + "/").json()["permissions"];
    perms.erase(std::remove(perms.begin(), perms.end(), closed), perms.end());
    ASSERT_EQ(a.patch("/v1/crm/permissions/groups/" + std::to_string(cashierRole) + "/", {{"permissions", perms}}).status, 200);
    std::string cashierEmail = "cashier." + std::to_string(a.tenantId) + "@example.com";
    ASSERT_EQ(a.post("/v1/crm/users/", {{"email", cashierEmail}, {"password", "password-123"}, {"group", cashierRole}}).status, 201);
    auto cashier = Session::login(cashierEmail, "password-123");
    cashier.tenantId = a.tenantId;
    EXPECT_EQ(cashier.patch(path, {{"unique_id", "R-7"}}).status, 200);
    conn->query("UPDATE orders SET status = 4 WHERE id = ?", {mine});
    EXPECT_EQ(cashier.patch(path, {{"unique_id", "R-8"}}).status, 403);
    EXPECT_EQ(cashier.post(kLines + "bulk_update/", {{"inventories", {{{"id", lineId}, {"tarif_price", "9"}}}}}).status, 403);
    EXPECT_EQ(a.patch(path, {{"unique_id", "R-8"}}).status, 200);  // the owner may
}

TEST(OrderList, TheServiceProposesFreeUnitsWithTheirTariffs) {
    auto s = emptyTenant();
    auto conn = TestService::instance().connect();
    long long group = tovu::db::asInt(
        conn->query("INSERT INTO inventory_groups (tenant_id, name) VALUES (?, 'Свет') RETURNING id", {s.tenantId}).scalar());
    // The tenant's 86400-second period is the day the tariff prices by: 700 per day for the group.
    auto day = conn->query("SELECT id FROM time_periods WHERE tenant_id = ? AND seconds = 86400", {s.tenantId}).scalar();
    long long tariff = tovu::db::asInt(
        conn->query("INSERT INTO tariffs (tenant_id, name, price, time_period_id, inventory_group_id) "
                    "VALUES (?, 'Сутки', '700', ?, ?) RETURNING id",
                    {s.tenantId, day, group})
            .scalar());
    std::vector<long long> units;
    for (int i = 0; i < 3; ++i)
        units.push_back(tovu::db::asInt(conn->query("INSERT INTO inventories (tenant_id, name, group_id) VALUES (?, 'Лампа', ?) "
                                                     "RETURNING id",
                                                     {s.tenantId, group})
                                            .scalar()));
    // units[0] is booked from Oct 1 to 3, overlapping the new order's Oct 2 to 4, and units[1] is
    // excluded. That leaves units[2] as the only free unit for the two lines asked for.
    long long busy = createOrder(s, {{"rent_start", "2031-10-01T10:00:00Z"}, {"rent_end", "2031-10-03T10:00:00Z"}});
    ASSERT_EQ(bulkCreate(s, {line(busy, units[0], "1")}).status, 201);
    long long id = createOrder(s, {{"rent_start", "2031-10-02T10:00:00Z"}, {"rent_end", "2031-10-04T10:00:00Z"}});

    auto r = s.post(kOrders + "groups/", {{"request", id}, {"group", group}, {"count", 2}, {"time_period", day},
                                          {"exclude_ids", {units[1]}}});
    ASSERT_EQ(r.status, 200) << r.body;
    auto lines = r.json();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["inventory"]["id"], units[2]);  // the first is booked, the second already on the order
    EXPECT_EQ(lines[0]["tarif"], tariff);
    EXPECT_EQ(lines[0]["tarif_price"], "700.00");
    EXPECT_EQ(lines[0]["tarif_duration"], "1 00:00:00");
    EXPECT_EQ(lines[0]["start_at"], "2031-10-02T10:00:00.000Z");
    EXPECT_TRUE(lines[1]["inventory"].is_null());  // no free unit left: a line without one

    // Saved as proposed, the line prices the order by the tariff.
    json proposed = lines[0];
    // The proposal nests the unit as an object, and bulkCreate takes its id, so the object is
    // replaced by the id before saving.
    proposed["inventory"] = proposed["inventory"]["id"];
    ASSERT_EQ(bulkCreate(s, {proposed}).status, 201);
    // The order lasts two days at 700 per day, so its price is 1400.
    EXPECT_EQ(order(s, id)["price_discount"], "1400.00");
    auto groups = s.get(kOrders + "groups/?request=" + std::to_string(id)).json();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]["name"], "Свет");
}

TEST(OrderList, OverdueOrdersBecomeExceededAndAutoRenewingOnesExtend) {
    auto s = emptyTenant();
    // Every time is relative to the same now that runOnce receives, so the outcome does not depend
    // on when the test runs.
    const long long now = tovu::nowSeconds();
    auto at = [&](long long offset) { return tovu::isoFromSeconds(now + offset); };
    // Only the in-rent order past its end becomes status 6. The reserved order past its end stays
    // 1, and the running order before its end stays 2.
    long long overdue = createOrder(s, {{"rent_start", at(-3 * 86400)}, {"rent_end", at(-3600)}, {"status", 2}});
    long long reserved = createOrder(s, {{"rent_start", at(-3 * 86400)}, {"rent_end", at(-3600)}, {"status", 1}});
    long long running = createOrder(s, {{"rent_start", at(-86400)}, {"rent_end", at(3600)}, {"status", 2}});
    long long renewing = createOrder(s, {{"rent_start", at(-2 * 86400 - 1800)}, {"rent_end", at(-1800)}, {"status", 2},
                                         {"autorenewal", true}});
    ASSERT_EQ(bulkCreate(s, {line(renewing, freshUnit(s), "1000", "1 00:00:00")}, true).status, 201);
    // Without a tariff period, a renewing order steps by a day, never by nothing.
    long long bare = createOrder(s, {{"rent_start", at(-7200)}, {"rent_end", at(-60)}, {"status", 2}, {"autorenewal", true}});

    auto conn = TestService::instance().connect();
    tovu::orders::ExceedJob::runOnce(*conn, now);
    EXPECT_EQ(order(s, overdue)["status"], 6);
    EXPECT_EQ(order(s, reserved)["status"], 1);
    EXPECT_EQ(order(s, running)["status"], 2);
    auto renewed = order(s, renewing);
    EXPECT_EQ(renewed["status"], 2);
    // The order started 2 days and 30 minutes ago, so its end moves to start + 3 days = now +
    // 86400 - 1800. The 1000-per-day line is priced for three days: 3000. substr and ".000Z" match
    // the service's millisecond format.
    EXPECT_EQ(renewed["rent_end"], at(86400 - 1800).substr(0, 19) + ".000Z");  // the third day's end
    EXPECT_EQ(linesOf(s, renewing)[0]["end_at"], renewed["rent_end"]);
    EXPECT_EQ(renewed["price_discount"], "3000.00");
    // The bare order started 7200 seconds ago, and its end moves to exactly one day after that
    // start.
    EXPECT_EQ(order(s, bare)["rent_end"], at(86400 - 7200).substr(0, 19) + ".000Z");
    // runOnce returns how many orders it changed; a second run at the same now changes none.
    EXPECT_EQ(tovu::orders::ExceedJob::runOnce(*conn, now), 0);  // nothing left to do
}
