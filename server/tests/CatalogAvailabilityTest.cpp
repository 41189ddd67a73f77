// Which units are free in a period: the clash check of the order editor, the
// saved filter store it sends its ids through, and the schedule.
#include <gtest/gtest.h>

#include <set>

#include "common/Time.h"
#include "support/CatalogFixtures.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Checks which rental units the service reports as taken in a period. addOrder writes orders and
// their items straight into the database, and the unavailables, inventory list, group list and
// schedule routes are then queried. Status holds the integer order states stored in the orders
// table. OrderRow holds one order's state, units, rent period, deleted flag, actual return time
// and client id. Each filter is saved under filter_ plus the edited order's id before that key is
// passed. unitsIn and idList turn answers into id sets and ids into an encoded list.
enum Status { Request = 0, Reserved = 1, InRent = 2, Canceled = 3, Completed = 4, Debtor = 5 };

struct OrderRow {
    int status;
    std::vector<long long> units;
    std::string start, end;
    bool deleted = false;
    json factEnd = nullptr;
    long long client = 77;
};

// Orders are written straight into their tables, as the order module keeps them.
long long addOrder(const Session& s, const OrderRow& o) {
    // The discount is fixed at 15000.00, which the schedule test reads back as
    // rent_price_discount.
    auto conn = TestService::instance().connect();
    long long id = tovu::db::asInt(
        conn->query("INSERT INTO orders (tenant_id, status, client_id, rent_start, rent_end, deleted, price_discount) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                    {s.tenantId, o.status, o.client, o.start, o.end, o.deleted, "15000.00"})
            .scalar());
    // Every item copies the order's start and end; fact_end_at stays null unless given, and the
    // return test shows a null value keeps a unit out.
    for (long long unit : o.units)
        conn->query("INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at, fact_end_at) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {s.tenantId, id, unit, o.start, o.end, o.factEnd});
    return id;
}

std::set<long long> unitsIn(const json& rows) {
    std::set<long long> out;
    for (auto& r : rows) out.insert(r["inventory"].get<long long>());
    return out;
}

std::string idList(const std::vector<long long>& ids) {
    std::string out;
    // %2C is the URL-encoded comma, so ids 3 and 5 become 3%2C5.
    for (long long id : ids) out += (out.empty() ? "" : "%2C") + std::to_string(id);
    return out;
}

const std::string kPeriod = "start_at=2030-03-11T00:00:00Z&end_at=2030-03-12T00:00:00Z";

}  // namespace

TEST(CatalogAvailability, UnavailableNamesExactlyTheBookedUnits) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Blackmagic 6K", 9);
    const auto& u = p.units;
    // Against the period: u[0] and u[1] are booked, u[2] and u[3] are on canceled and completed
    // orders, and u[4] is on a deleted order. u[5] is on the order being edited, and u[6] starts
    // exactly as the period ends. u[7] was due inside the period but came back the day before.
    // u[8] is set below to a disabled state.
    long long reserved = addOrder(s, {Reserved, {u[0], u[1]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    addOrder(s, {Canceled, {u[2]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    addOrder(s, {Completed, {u[3]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    addOrder(s, {Reserved, {u[4]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z", true});
    long long edited = addOrder(s, {Request, {u[5]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    addOrder(s, {Reserved, {u[6]}, "2030-03-12T00:00:00.000Z", "2030-03-13T00:00:00.000Z"});  // starts as the period ends
    addOrder(s, {InRent, {u[7]}, "2030-03-10T00:00:00.000Z", "2030-03-11T09:00:00.000Z", false, "2030-03-10T20:00:00.000Z"});
    long long broken = 0;
    auto states = s.get("/v1/crm/inventories/states/").json();
    // The state flagged disable is taken from the tenant's state list; if several are flagged, the
    // last one wins.
    for (auto& st : states["results"])
        if (st["disable"] == true) broken = st["id"];
    ASSERT_EQ(s.patch("/v1/crm/inventories/" + std::to_string(u[8]) + "/", {{"state", broken}}).status, 200);

    // The order editor stores the ids under the order's key and sends the key.
    std::string key = "filter_" + std::to_string(edited);
    auto saved = s.post("/v1/crm/filters/", {{"key", key}, {"filter", {{"id__in", u}}}});
    ASSERT_EQ(saved.status, 201) << saved.body;
    EXPECT_EQ(s.get("/v1/crm/filters/" + key + "/").json()["filter"]["id__in"].size(), 9u);
    auto answer = s.get("/v1/crm/inventories/unavailables/?request=" + std::to_string(edited) + "&" + kPeriod +
                        "&filter_key=" + key);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Because request names the edited order, its own unit u[5] is left out; the disabled unit has
    // no order, so its request_id is null.
    EXPECT_EQ(unitsIn(answer.json()), (std::set<long long>{u[0], u[1], u[8]}));
    for (auto& row : answer.json())
        if (row["inventory"] == u[0]) EXPECT_EQ(row["request_id"], reserved);
        else if (row["inventory"] == u[8]) EXPECT_TRUE(row["request_id"].is_null());

    // Without an order being edited its request counts too; ids may also come in the query.
    auto plain = s.get("/v1/crm/inventories/unavailables/?" + kPeriod + "&id__in=" + idList(u)).json();
    // Without request, u[5]'s Request-status order blocks it too; ids given as id__in act like the
    // stored filter, and with neither the whole tenant is searched.
    EXPECT_EQ(unitsIn(plain), (std::set<long long>{u[0], u[1], u[5], u[8]}));
    auto all = s.get("/v1/crm/inventories/unavailables/?" + kPeriod).json();
    EXPECT_TRUE(unitsIn(all).count(u[0]));

    // Bad requests.
    std::vector<long long> many(201, u[0]);
    EXPECT_EQ(s.get("/v1/crm/inventories/unavailables/?" + kPeriod + "&id__in=" + idList(many)).status, 400);
    EXPECT_EQ(s.get("/v1/crm/inventories/unavailables/?start_at=2030-03-11").status, 400);
    EXPECT_EQ(s.get("/v1/crm/inventories/unavailables/?start_at=soon&end_at=later").status, 400);
    EXPECT_EQ(s.get("/v1/crm/inventories/unavailables/?" + kPeriod + "&filter_key=filter_0").status, 400);
    EXPECT_EQ(s.post("/v1/crm/filters/", {{"key", ""}, {"filter", {{"id__in", {1}}}}}).status, 400);

    // Another tenant learns nothing: neither through the key nor through the ids.
    auto other = Session::demo();
    // For another tenant the key is unknown (400) and the filter itself is 404, while the first
    // tenant's unit ids simply match no rows.
    EXPECT_EQ(other.get("/v1/crm/inventories/unavailables/?" + kPeriod + "&filter_key=" + key).status, 400);
    EXPECT_EQ(other.get("/v1/crm/filters/" + key + "/").status, 404);
    EXPECT_TRUE(other.get("/v1/crm/inventories/unavailables/?" + kPeriod + "&id__in=" + idList(u)).json().empty());
}

// The order editor's picker asks the product and unit lists with the order's
// period and its stored filter: what is booked in the period, out of rental
// or already on the order is not free.
TEST(CatalogAvailability, PickerListsCountOnlyUnitsFreeInTheOrdersPeriod) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Picker Camera", 6);
    const auto& u = p.units;
    addOrder(s, {Reserved, {u[0]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});
    addOrder(s, {Request, {u[1]}, "2030-03-10T10:00:00.000Z", "2030-03-11T02:00:00.000Z"});  // a request books too
    addOrder(s, {Reserved, {u[2]}, "2030-03-20T10:00:00.000Z", "2030-03-21T10:00:00.000Z"});  // outside the period
    addOrder(s, {Canceled, {u[3]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z"});  // released
    // u[4] sits on the edited order and is excluded through exclude_ids, and u[5] is disabled
    // below, so of six units only u[2] and u[3] stay free.
    long long edited = addOrder(s, {Request, {u[4]}, "2030-03-11T00:00:00.000Z", "2030-03-12T00:00:00.000Z"});
    long long broken = 0;
    const auto states = s.get("/v1/crm/inventories/states/").json();
    for (auto& st : states["results"])
        if (st["disable"] == true) broken = st["id"];
    ASSERT_EQ(s.patch("/v1/crm/inventories/" + std::to_string(u[5]) + "/", {{"state", broken}}).status, 200);
    const std::string key = "filter_" + std::to_string(edited);
    ASSERT_EQ(s.post("/v1/crm/filters/", {{"key", key}, {"filter", {{"exclude_ids", {u[4]}}}}}).status, 201);

    const std::string asked = "&" + kPeriod + "&filter_key=" + key;
    auto units = s.get("/v1/crm/inventories/?group=" + std::to_string(p.id) + "&disabled=false&page=1&pageSize=20" + asked);
    ASSERT_EQ(units.status, 200) << units.body;
    const auto unitPage = units.json();
    std::set<long long> listed;
    for (auto& unit : unitPage["results"]) listed.insert(unit["id"].get<long long>());
    EXPECT_EQ(listed, (std::set<long long>{u[2], u[3]}));
    EXPECT_EQ(unitPage["count"], 2);

    auto groups = s.get("/v1/crm/groups/?search=Picker%20Camera&type=0&page=1&pageSize=20" + asked);
    ASSERT_EQ(groups.status, 200) << groups.body;
    ASSERT_EQ(groups.json()["results"].size(), 1u);
    // inventories_free counts only the two free units, while inventories_count stays at all six.
    EXPECT_EQ(groups.json()["results"][0]["inventories_free"], 2);
    EXPECT_EQ(groups.json()["results"][0]["inventories_count"], 6);
    EXPECT_EQ(groups.json()["results"][0]["tarifs"].size(), 2u);
    // Without a period the product counts the units free now.
    EXPECT_EQ(s.get("/v1/crm/groups/?search=Picker%20Camera").json()["results"][0]["inventories_free"], 6);

    // An unknown key, half a period or a bad moment is a clear 400.
    for (const std::string& bad : {"&" + kPeriod + "&filter_key=filter_0", std::string("&start_at=2030-03-11"),
                                   std::string("&start_at=soon&end_at=later")}) {
        for (const std::string& list : {"/v1/crm/groups/?type=0", "/v1/crm/inventories/?disabled=false"}) {
            auto r = s.get(list + bad);
            EXPECT_EQ(r.status, 400) << list << bad << ": " << r.body;
        }
    }
    auto unknown = s.get("/v1/crm/groups/?" + kPeriod + "&filter_key=filter_0").json();
    // The 400 body puts its message under filter_key and quotes the unknown key.
    EXPECT_NE(unknown["filter_key"][0].get<std::string>().find("filter_0"), std::string::npos) << unknown.dump();

    // Another tenant cannot read the filter, so it cannot use it either.
    auto other = Session::demo();
    EXPECT_EQ(other.get("/v1/crm/inventories/?disabled=false" + asked).status, 400);
    EXPECT_EQ(other.get("/v1/crm/groups/?type=0" + asked).status, 400);
}

TEST(CatalogAvailability, AUnitOutWithAClientIsHeldUntilItComesBack) {
    auto s = Session::demo();
    auto p = makeProduct(s, "Toyota Camry", 2);
    // Times are taken relative to now, so the overdue orders stay overdue whenever the test runs.
    const long long now = tovu::nowSeconds();
    auto at = [&](long long offset) { return tovu::isoFromSeconds(now + offset); };
    // Due back two days ago and still out; the debtor's unit likewise.
    long long late = addOrder(s, {InRent, {p.units[0]}, at(-5 * 86400), at(-2 * 86400)});
    addOrder(s, {Debtor, {p.units[1]}, at(-5 * 86400), at(-2 * 86400)});
    // The period is the two hours around now; both units are past their due end but not returned,
    // so both block it.
    auto query = "/v1/crm/inventories/unavailables/?id__in=" + idList(p.units) + "&start_at=" + at(-3600) + "&end_at=" + at(3600);
    auto now1 = s.get(query);
    ASSERT_EQ(now1.status, 200) << now1.body;
    EXPECT_EQ(unitsIn(now1.json()), (std::set<long long>{p.units[0], p.units[1]}));
    // Later periods are not blocked by a past end.
    auto later = s.get("/v1/crm/inventories/unavailables/?id__in=" + idList(p.units) + "&start_at=" + at(86400) +
                       "&end_at=" + at(2 * 86400)).json();
    EXPECT_TRUE(later.empty()) << later.dump();
    // Once returned the unit is free; it may not be archived while it is out.
    EXPECT_EQ(s.post("/v1/crm/disable/", {{"inventory_ids", {p.units[0]}}, {"method", 1}}).status, 409);
    auto conn = TestService::instance().connect();
    conn->query("UPDATE order_items SET fact_end_at = ? WHERE order_id = ?", {at(-600), late});
    EXPECT_EQ(unitsIn(s.get(query).json()), (std::set<long long>{p.units[1]}));
    EXPECT_EQ(s.post("/v1/crm/disable/", {{"inventory_ids", {p.units[0]}}, {"method", 1}}).status, 201);
}

TEST(CatalogAvailability, ScheduleShowsEachUnitsBookingsInThePeriod) {
    auto s = Session::demo();
    auto p = makeProduct(s, "DJI Ronin", 3);
    auto client = s.post("/v1/crm/clients/", {{"name", "Гульнара Ахметова"}, {"phone", "+77761000077"}}).json();
    auto stranger = Session::demo();
    auto foreign = stranger.post("/v1/crm/clients/", {{"name", "Чужой клиент"}, {"phone", "+77761000078"}}).json();
    // u[0] has a reserved order for this tenant's client and a canceled one naming another
    // tenant's client; u[1] is booked only after the period, and u[2] only on a deleted order.
    long long reserved = addOrder(s, {Reserved, {p.units[0]}, "2030-03-11T10:00:00.000Z", "2030-03-14T10:00:00.000Z",
                                      false, nullptr, client["id"]});
    addOrder(s, {Canceled, {p.units[0]}, "2030-03-20T10:00:00.000Z", "2030-03-21T10:00:00.000Z", false, nullptr,
                 foreign["id"]});
    addOrder(s, {Reserved, {p.units[1]}, "2030-04-20T10:00:00.000Z", "2030-04-21T10:00:00.000Z"});  // after the period
    addOrder(s, {Reserved, {p.units[2]}, "2030-03-11T10:00:00.000Z", "2030-03-12T10:00:00.000Z", true});

    // start_at falls after end_at here, and the answer still covers March 2030 and lists all three
    // units of the group.
    auto r = s.get("/v1/crm/inventories/schedules/?group=" + std::to_string(p.id) +
                   "&start_at=2030-03-31&end_at=2030-03-01&disabled=false&pageSize=20&search=");
    ASSERT_EQ(r.status, 200) << r.body;
    auto page = r.json();
    EXPECT_EQ(page["count"], 3);
    std::map<long long, json> byUnit;
    for (auto& unit : page["results"]) byUnit[unit["id"]] = unit;
    auto first = byUnit[p.units[0]]["schedules"];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["request_id"], reserved);
    EXPECT_EQ(first[0]["request_status"], 1);
    EXPECT_EQ(first[0]["client"], (json{{"id", client["id"]}, {"name", "Гульнара Ахметова"}, {"phone", "+77761000077"}}));
    EXPECT_EQ(first[1]["client"]["name"], nullptr);  // a client of another tenant is never named
    EXPECT_EQ(first[0]["rent_price_discount"], "15000.00");
    // The canceled booking is still listed with status 3, while the deleted order's unit shows no
    // bookings.
    EXPECT_EQ(first[1]["request_status"], 3);
    EXPECT_TRUE(byUnit[p.units[1]]["schedules"].empty());
    EXPECT_TRUE(byUnit[p.units[2]]["schedules"].empty());
    EXPECT_EQ(byUnit[p.units[0]]["name"], "DJI Ronin");

    // Two years are cut to 366 days.
    auto year = s.get("/v1/crm/inventories/schedules/?group=" + std::to_string(p.id) +
                      "&start_at=2030-01-01&end_at=2031-12-31").json();
    EXPECT_EQ(year["end_at"].get<std::string>().substr(0, 10), "2031-01-01");
    // Pages of units.
    auto second = s.get("/v1/crm/inventories/schedules/?group=" + std::to_string(p.id) + "&pageSize=2&page=2").json();
    EXPECT_EQ(second["results"].size(), 1u);
    // February 30 is not a real day, so the period is 400; for another tenant, this product's
    // group has a count of 0.
    EXPECT_EQ(s.get("/v1/crm/inventories/schedules/?start_at=2030-02-30&end_at=2030-03-01").status, 400);
    auto other = Session::demo();
    EXPECT_EQ(other.get("/v1/crm/inventories/schedules/?group=" + std::to_string(p.id)).json()["count"], 0);
}
