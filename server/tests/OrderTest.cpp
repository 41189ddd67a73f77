// Rental orders: creation, lines, stored totals, the booking clash check and
// the save sequence of the editor (transactional, repeatable).
#include <gtest/gtest.h>

#include <algorithm>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

// Reserves an order over a three-day period, prices two lines from their tariffs, then checks that
// an update and a delete each price the order again.
TEST(Orders, TwoUnitsForThreeDaysArePricedByTheirTariffs) {
    auto s = emptyTenant();
    long long id = createOrder(s, {{"rent_start", "2031-05-01T10:00:00Z"}, {"rent_end", "2031-05-04T10:00:00Z"},
                                   {"status", 1}});
    long long a = freshUnit(s), b = freshUnit(s);
    // Both lines go in one bulk request: a 201 reply whose body is an array with one created line
    // per input, in the same order.
    auto created = bulkCreate(s, {line(id, a, "1000"), line(id, b, "2500.50")});
    ASSERT_EQ(created.status, 201) << created.body;
    ASSERT_EQ(created.json().size(), 2u);

    auto o = order(s, id);
    EXPECT_EQ(o["status"], 1);
    EXPECT_EQ(o["price_inventory"], "10502.00");  // 3 × 1000 + 3 × 2500.50, rounded to whole units
    // With no discount rows, no tax and no payment, the discounted price, the final price and the
    // debt all equal the inventory price, and the payment status stays at 0.
    EXPECT_EQ(o["price_discount"], "10502.00");
    EXPECT_EQ(o["price"], "10502.00");
    EXPECT_EQ(o["debt"], "10502.00");
    EXPECT_EQ(o["payment_status"], 0);
    EXPECT_EQ(o["price_tax"], "0.00");
    // Adding lines records no action of its own, so only the creation action is listed.
    ASSERT_EQ(o["actions"].size(), 1u);
    EXPECT_EQ(o["actions"][0]["type"], 6);  // created

    auto lines = linesOf(s, id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["inventory"]["id"], a);
    EXPECT_EQ(lines[0]["inventory"]["name"], "Камера");
    EXPECT_EQ(lines[0]["tarif_price"], "1000.00");
    // Lines made by line() with no period argument carry a one-day tariff period, which is why
    // each line is charged three times over the three-day order.
    EXPECT_EQ(lines[0]["tarif_duration"], "1 00:00:00");
    // A line given no start_at or end_at takes the order's period, returned with milliseconds.
    EXPECT_EQ(lines[0]["start_at"], "2031-05-01T10:00:00.000Z");  // the order's period
    EXPECT_EQ(lines[0]["end_at"], "2031-05-04T10:00:00.000Z");
    EXPECT_EQ(lines[0]["price"], "3000.00");
    EXPECT_EQ(lines[1]["inventory"]["id"], b);
    EXPECT_EQ(lines[1]["price"], "7501.50");

    // Every change of the lines prices the order again.
    auto upd = s.post(kLines + "bulk_update/", {{"inventories", {{{"id", lines[1]["id"]}, {"tarif_price", "500"}}}}});
    ASSERT_EQ(upd.status, 200) << upd.body;
    // After the second line's tariff drops to 500: 3 × 1000 + 3 × 500 = 4500.00.
    EXPECT_EQ(order(s, id)["price_discount"], "4500.00");
    ASSERT_EQ(s.post(kLines + "bulk_delete/", {{"ids", json::array({lines[0]["id"]})}}).status, 204);
    // With the first line deleted, only the second remains: 3 × 500 = 1500.00.
    EXPECT_EQ(order(s, id)["price_discount"], "1500.00");
}

// Covers tax included in or added to the price, tariff periods that cannot be read, the default
// period of a new order, and which order and line inputs are refused.
TEST(Orders, TaxDurationsAndStatusRules) {
    auto s = emptyTenant();
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"tax", true}, {"tax_percent", 12}, {"tax_included", true}}).status, 200);
    const std::string start = "2031-06-01T10:00:00Z", end = "2031-06-02T10:00:00Z";
    long long included = createOrder(s, {{"rent_start", start}, {"rent_end", end}});
    ASSERT_EQ(bulkCreate(s, {line(included, freshUnit(s), "1000")}).status, 201);
    auto o = order(s, included);
    EXPECT_EQ(o["tax_percent"], "12.00");
    // With tax included, the discounted price stays at the bare line price and the tax is carved
    // out of it.
    EXPECT_EQ(o["price_discount"], "1000.00");
    EXPECT_EQ(o["price_tax"], "107.00");  // the tax contained in 1000 (107.14, in whole units), not 12 % on top

    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"tax_included", false}}).status, 200);
    long long added = createOrder(s, {{"rent_start", start}, {"rent_end", end}});
    ASSERT_EQ(bulkCreate(s, {line(added, freshUnit(s), "1000")}).status, 201);
    o = order(s, added);
    // With tax added on top, 12 % of 1000 is 120, and the discounted price grows to 1000 + 120 =
    // 1120.00.
    EXPECT_EQ(o["price_tax"], "120.00");
    EXPECT_EQ(o["price_discount"], "1120.00");

    // A tariff period that is empty, zero or unreadable charges its price once.
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"tax", false}}).status, 200);
    long long plain = createOrder(s, {{"rent_start", start}, {"rent_end", end}});
    // Three lines whose periods are empty, "0" and "soon" are each charged their price once: 300 +
    // 200 + 100 = 600.00.
    ASSERT_EQ(bulkCreate(s, {line(plain, freshUnit(s), "300", ""), line(plain, freshUnit(s), "200", "0"),
                             line(plain, freshUnit(s), "100", "soon")})
                  .status,
              201);
    EXPECT_EQ(order(s, plain)["price_discount"], "600.00");

    // A new order without a period gets one of positive length.
    auto bare = order(s, createOrder(s, json::object()));
    // Both timestamps come back in the same ISO format, so comparing them as strings orders them
    // in time.
    EXPECT_LT(bare["rent_start"].get<std::string>(), bare["rent_end"].get<std::string>());

    // Each case sends one request with the given method, path and JSON body and expects the given
    // HTTP status.
    struct Case {
        std::string method, path;
        json body;
        int status;
    };
    // The refusals are: creating an order with status 3, an order whose end comes before its
    // start, patching plain to status 2, moving plain's end before its June start, and a line that
    // ends in January before its order's period.
    const Case cases[] = {
        {"POST", kOrders, {{"status", 3}}, 400},
        {"POST", kOrders, {{"rent_start", end}, {"rent_end", start}}, 400},
        {"PATCH", kOrders + std::to_string(plain) + "/", {{"status", 2}}, 400},
        {"PATCH", kOrders + std::to_string(plain) + "/", {{"rent_end", "2031-05-01T00:00:00Z"}}, 400},
        {"POST", kLines + "bulk_create/", {{"inventories", json::array({with(line(plain, freshUnit(s), "1"), {{"end_at", "2031-01-01T00:00:00Z"}})})}}, 400},
    };
    // On failure the path and body of the case are printed, which tells the cases apart.
    for (const auto& c : cases) EXPECT_EQ(s.send(c.method, c.path, c.body.dump(), -1).status, c.status) << c.path << c.body;
    // A valid patch of the same order still succeeds, so the refusals above come from the values
    // sent and not from the order itself.
    EXPECT_EQ(s.patch(kOrders + std::to_string(plain) + "/", {{"status", 0}, {"unique_id", "R-1"}}).status, 200);
}

// The first order holds the unit from 1 to 5 July, and the second asks for it from 4 to 6 July, an
// overlap of one day.
TEST(Orders, AUnitBookedByAnotherOrderIsRefusedUnlessForced) {
    auto s = emptyTenant();
    long long unit = freshUnit(s), other = freshUnit(s);
    long long first = createOrder(s, {{"rent_start", "2031-07-01T10:00:00Z"}, {"rent_end", "2031-07-05T10:00:00Z"}, {"status", 1}});
    auto made = bulkCreate(s, {line(first, unit, "1000")});
    ASSERT_EQ(made.status, 201) << made.body;

    long long second = createOrder(s, {{"rent_start", "2031-07-04T10:00:00Z"}, {"rent_end", "2031-07-06T10:00:00Z"}});
    // The batch mixes a free unit with the booked one, and the clash alone refuses the whole batch
    // with 409.
    auto refused = bulkCreate(s, {line(second, other, "700"), line(second, unit, "1000")});
    ASSERT_EQ(refused.status, 409) << refused.body;
    auto body = refused.json();
    EXPECT_TRUE(body["error"].is_string());
    EXPECT_EQ(body["type"], "inventory_conflict");
    // The conflict report names only the clashing unit, together with the order that holds it, and
    // not the free unit.
    ASSERT_EQ(body["inventories"].size(), 1u);
    EXPECT_EQ(body["inventories"][0]["id"], unit);
    EXPECT_EQ(body["inventories"][0]["request_id"], first);
    // Nothing of the refused batch was kept, and the totals did not move.
    EXPECT_EQ(linesOf(s, second).size(), 0u);
    // The refused batch leaves the second order's total at zero because none of its lines were
    // saved.
    EXPECT_EQ(order(s, second)["price_discount"], "0.00");

    // The extra true argument forces the batch past the clash check, so both lines are stored
    // despite the overlap.
    auto forced = bulkCreate(s, {line(second, other, "700"), line(second, unit, "1000")}, true);
    ASSERT_EQ(forced.status, 201) << forced.body;
    EXPECT_EQ(linesOf(s, second).size(), 2u);

    // Moving a line onto a booked period is refused the same way.
    long long third = createOrder(s, {{"rent_start", "2031-07-05T10:00:00Z"}, {"rent_end", "2031-07-07T10:00:00Z"}});
    // The second order ends at 10:00 on 6 July, so a line starting at that same instant does not
    // count as overlapping it.
    auto created = bulkCreate(s, {with(line(third, unit, "1000"), {{"start_at", "2031-07-06T10:00:00Z"}})});
    ASSERT_EQ(created.status, 201) << created.body;  // starts when the second order ends
    long long lineId = created.json()[0]["id"];
    // Moving the start back to 5 July puts the line inside the second order's 4–6 July booking, so
    // the update gets the same 409.
    auto moved = s.post(kLines + "bulk_update/", {{"inventories", {{{"id", lineId}, {"start_at", "2031-07-05T10:00:00Z"}}}}});
    EXPECT_EQ(moved.status, 409);

    // Cancelled and archived orders hold nothing.
    auto conn = TestService::instance().connect();
    // Writing to the database directly sets status 3, the cancelled state, without going through
    // the API.
    conn->query("UPDATE orders SET status = 3 WHERE id = ?", {second});
    // The deleted flag archives the first order, so neither earlier booking should block the unit
    // any longer.
    conn->query("UPDATE orders SET deleted = ? WHERE id = ?", {true, first});
    // With both holders cancelled or archived, the same move that was refused above is now
    // accepted.
    EXPECT_EQ(s.post(kLines + "bulk_update/", {{"inventories", {{{"id", lineId}, {"start_at", "2031-07-05T10:00:00Z"}}}}}).status, 200);
}

// The order was rented out (status 2) in 2020 and its end has long passed, but its line has no
// fact_end_at yet.
TEST(Orders, AUnitOutPastItsEndStaysBookedUntilReturned) {
    auto s = emptyTenant();
    long long unit = freshUnit(s);
    long long out = createOrder(s, {{"rent_start", "2020-01-01T10:00:00Z"}, {"rent_end", "2020-01-02T10:00:00Z"}, {"status", 2}});
    ASSERT_EQ(bulkCreate(s, {line(out, unit, "1000")}).status, 201);
    // A new order with no period gets a default one, and the unrecorded return keeps the unit
    // booked whatever that period is, so the line is refused.
    long long now = createOrder(s, json::object());
    EXPECT_EQ(bulkCreate(s, {line(now, unit, "1000")}).status, 409);
    // Once returned it is free again.
    TestService::instance().connect()->query("UPDATE order_items SET fact_end_at = end_at WHERE order_id = ?", {out});
    // Setting fact_end_at to the line's end closes the booking in 2020, so the same line is now
    // accepted.
    EXPECT_EQ(bulkCreate(s, {line(now, unit, "1000")}).status, 201);
}

// A client key on each line and service row makes a repeated save return the existing rows instead
// of new ones.
TEST(Orders, ARepeatedSaveMakesNoDuplicates) {
    auto s = emptyTenant();
    long long id = createOrder(s, {{"rent_start", "2031-08-01T10:00:00Z"}, {"rent_end", "2031-08-02T10:00:00Z"}});
    // The keys key_a and key_b are what let the second identical batch be matched to the lines
    // already stored.
    json lines = {with(line(id, freshUnit(s), "100"), {{"key", "key_a"}}), with(line(id, freshUnit(s), "200"), {{"key", "key_b"}})};
    auto first = bulkCreate(s, lines);
    ASSERT_EQ(first.status, 201) << first.body;
    auto again = bulkCreate(s, lines);  // the answer was lost; the editor sends the same lines again
    ASSERT_EQ(again.status, 201) << again.body;
    EXPECT_EQ(first.json()[0]["id"], again.json()[0]["id"]);
    EXPECT_EQ(first.json()[1]["id"], again.json()[1]["id"]);
    EXPECT_EQ(linesOf(s, id).size(), 2u);
    // One day at 100 and one day at 200 gives 300.00, counted once despite the two saves.
    EXPECT_EQ(order(s, id)["price_discount"], "300.00");

    // A service row with an empty tariff period is charged its price once, 50, and its key makes a
    // second post return the same row.
    json service = {{"request", id}, {"service", s.post("/v1/crm/services/", {{"name", "Уборка"}}).json()["id"]},
                    {"tarif_price", "50"}, {"tarif_duration", ""}, {"key", "key_s"}};
    auto sv1 = s.post("/v1/crm/requests/services/", service);
    auto sv2 = s.post("/v1/crm/requests/services/", service);
    ASSERT_EQ(sv1.status, 201) << sv1.body;
    EXPECT_EQ(sv1.json()["id"], sv2.json()["id"]);
    EXPECT_EQ(order(s, id)["price_service"], "50.00");
    // The service price counts in price_service and also in the discounted total: 300 + 50 =
    // 350.00.
    EXPECT_EQ(order(s, id)["price_discount"], "350.00");

    // A second delete of the same line is told that the line is gone, and changes nothing.
    long long gone = first.json()[0]["id"];
    EXPECT_EQ(s.post(kLines + "bulk_delete/", {{"ids", json::array({gone})}}).status, 204);
    // Deleting a line that no longer exists is answered with 400, and the remaining line count
    // shows nothing else was removed.
    EXPECT_EQ(s.post(kLines + "bulk_delete/", {{"ids", json::array({gone})}}).status, 400);
    EXPECT_EQ(linesOf(s, id).size(), 1u);

    // A batch with a bad line keeps none of it.
    auto bad = bulkCreate(s, {with(line(id, freshUnit(s), "1"), {{"key", "key_c"}}), line(id, freshUnit(s), "abc")});
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(linesOf(s, id).size(), 1u);
}

// A discount row given the destination "request" is stored as 0, and created_by is filled in from
// the session's user rather than from the body.
TEST(Orders, DiscountRowsNeedTheirRights) {
    auto s = emptyTenant();
    long long id = createOrder(s, json::object());
    auto row = s.post("/v1/crm/requests/discounts/",
                      {{"request", id}, {"type", 1}, {"discount_amount", "100"}, {"destination", "request"}});
    ASSERT_EQ(row.status, 201) << row.body;
    EXPECT_EQ(row.json()["destination"], 0);
    EXPECT_EQ(row.json()["created_by"], s.userId);
    // Listing by the request query parameter returns only this order's discount rows.
    auto rows = s.get("/v1/crm/requests/discounts/?request=" + std::to_string(id)).json();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(s.del("/v1/crm/requests/discounts/" + std::to_string(row.json()["id"].get<long long>()) + "/").status, 204);
}

TEST(Orders, SavedDiscountRowsAreChangedAndRemovedOnlyWithTheirRight) {
    auto s = emptyTenant();
    auto cashier = clients::member(s, "cashier");  // changes orders, grants no discounts
    long long id = createOrder(s, json::object());
    // A saved discount rule of 5 with discount_type 0, which the first row refers to by id.
    long long rule = s.post("/v1/crm/discounts/", {{"name", "Пять"}, {"discount", "5"}, {"discount_type", 0}}).json()["id"];
    struct Row {
        json body;
        json change;
    };
    // One row refers to the saved rule (type 0) and one gives an amount (type 1), and each comes
    // with a field change to try.
    const Row rows[] = {
        {{{"request", id}, {"type", 0}, {"discount", rule}}, {{"end_at", "2031-01-31"}}},
        {{{"request", id}, {"type", 1}, {"discount_amount", "100"}}, {{"start_at", "2031-01-01"}}},
    };
    for (const auto& r : rows) {
        auto row = s.post("/v1/crm/requests/discounts/", r.body);
        ASSERT_EQ(row.status, 201) << row.body;
        std::string path = "/v1/crm/requests/discounts/" + row.json()["id"].dump() + "/";
        // The cashier session is refused both the change and the removal with 403.
        EXPECT_EQ(cashier.patch(path, r.change).status, 403) << r.body.dump();
        EXPECT_EQ(cashier.del(path).status, 403) << r.body.dump();
        // After the refusals, each field named in the change still holds the value returned when
        // the row was created.
        for (const auto& item : r.change.items())
            EXPECT_EQ(s.get(path).json()[item.key()], row.json()[item.key()]) << item.key();
        // The owner's session can change and then remove the same row.
        EXPECT_EQ(s.patch(path, r.change).status, 200);
        EXPECT_EQ(s.del(path).status, 204);
    }
}

// Service rows and discount rows may only point at workers of their own company and at lines of
// their own order, both when created and when patched.
TEST(Orders, ServiceLinesAndDiscountRowsReferToTheirOwnOrderAndCompany) {
    auto s = emptyTenant();
    // The demo session belongs to another company, so its userId is a worker from outside this
    // tenant.
    auto other = Session::demo();
    long long mine = createOrder(s, json::object()), sibling = createOrder(s, json::object());
    // If a line cannot be created, throwing with the reply body ends the test as failed before any
    // case runs.
    auto lineOf = [&](long long order) -> long long {
        auto r = bulkCreate(s, line(order, freshUnit(s), "100"));
        if (r.status != 201) throw std::runtime_error(r.body);
        return r.json()[0]["id"];
    };
    long long ownLine = lineOf(mine), siblingLine = lineOf(sibling);
    long long service = s.post("/v1/crm/services/", {{"name", "Мойка"}}).json()["id"];
    // Builds a service row body for the given order at price 10 and merges in the extra fields.
    auto serviceLine = [&](long long order, json extra) {
        return with({{"request", order}, {"service", service}, {"tarif_price", "10"}, {"tarif_duration", ""}}, extra);
    };
    // This service row sits on the sibling order and is used below as a foreign request_service.
    auto siblingService = s.post("/v1/crm/requests/services/", serviceLine(sibling, json::object()));
    ASSERT_EQ(siblingService.status, 201) << siblingService.body;
    struct Case {
        std::string path;
        json body;
        std::string field;  // refused with a message on this field; empty: accepted
    };
    const std::string services = "/v1/crm/requests/services/", discounts = "/v1/crm/requests/discounts/";
    // Refused: a worker from another company, a worker id that does not exist, and lines or
    // service rows of the sibling order; accepted: the session's own user and this order's own
    // line.
    const Case cases[] = {
        {services, serviceLine(mine, {{"worker", other.userId}}), "worker"},
        {services, serviceLine(mine, {{"worker", 999999999}}), "worker"},
        {services, serviceLine(mine, {{"request_inventory", siblingLine}}), "request_inventory"},
        {services, serviceLine(mine, {{"worker", s.userId}, {"request_inventory", ownLine}}), ""},
        {discounts, {{"request", mine}, {"type", 1}, {"discount_amount", "5"}, {"request_inventory", siblingLine}},
         "request_inventory"},
        {discounts, {{"request", mine}, {"type", 1}, {"discount_amount", "5"}, {"request_service", siblingService.json()["id"]}},
         "request_service"},
        {discounts, {{"request", mine}, {"type", 1}, {"discount_amount", "5"}, {"request_inventory", ownLine}}, ""},
    };
    for (const auto& c : cases) {
        auto r = s.post(c.path, c.body);
        if (c.field.empty()) {
            EXPECT_EQ(r.status, 201) << c.body.dump() << " " << r.body;
            // A saved row cannot be pointed elsewhere either.
            json moved = c.path == services ? json{{"worker", other.userId}} : json{{"request_inventory", siblingLine}};
            // The accepted row is then pointed at a foreign worker or at the sibling's line, and
            // the patch is refused with 400.
            auto patched = s.patch(c.path + r.json()["id"].dump() + "/", moved);
            EXPECT_EQ(patched.status, 400) << patched.body;
        } else {
            EXPECT_EQ(r.status, 400) << c.body.dump() << " " << r.body;
            // The error body is keyed by the offending field name.
            EXPECT_TRUE(r.json().contains(c.field)) << r.body;
        }
    }
    // Removing the other order's line leaves this order's rows as they were.
    ASSERT_EQ(s.post(kLines + "bulk_delete/", {{"ids", json::array({siblingLine})}}).status, 204);
    // Only the accepted service row and the accepted discount row were saved on this order, one of
    // each, and deleting the sibling's line leaves both in place.
    EXPECT_EQ(s.get(services + "?request=" + std::to_string(mine)).json().size(), 1u);
    EXPECT_EQ(s.get(discounts + "?request=" + std::to_string(mine)).json().size(), 1u);
}

// Mixes one line of this tenant, one line of another tenant and an id that does not exist in a
// single delete.
TEST(Orders, BulkDeleteNamesTheLinesItCannotFindAndDeletesNone) {
    auto s = emptyTenant();
    auto other = emptyTenant();
    json period = {{"rent_start", "2031-08-01T10:00:00Z"}, {"rent_end", "2031-08-02T10:00:00Z"}};
    long long id = createOrder(s, period);
    long long foreignOrder = createOrder(other, period);
    auto mine = bulkCreate(s, {line(id, freshUnit(s), "100"), line(id, freshUnit(s), "200")});
    ASSERT_EQ(mine.status, 201) << mine.body;
    auto theirs = bulkCreate(other, line(foreignOrder, freshUnit(other), "300"));
    ASSERT_EQ(theirs.status, 201) << theirs.body;
    long long first = mine.json()[0]["id"], foreign = theirs.json()[0]["id"], unknown = 999999999;
    // The foreign and unknown ids come after the tenant's own id, and the reply lists them in that
    // order.
    auto r = s.post(kLines + "bulk_delete/", {{"ids", {first, foreign, unknown}}});
    ASSERT_EQ(r.status, 400) << r.body;
    // Only the two ids that could not be found are reported, each in a message that contains its
    // number, and this tenant's own line is not mentioned.
    ASSERT_EQ(r.json()["ids"].size(), 2u) << r.body;
    EXPECT_NE(r.json()["ids"][0].get<std::string>().find(std::to_string(foreign)), std::string::npos) << r.body;
    EXPECT_NE(r.json()["ids"][1].get<std::string>().find(std::to_string(unknown)), std::string::npos) << r.body;
    EXPECT_EQ(linesOf(s, id).size(), 2u);
    EXPECT_EQ(linesOf(other, foreignOrder).size(), 1u);
    // Both lines survive, so the total is still 100 + 200 = 300.00 for one day.
    EXPECT_EQ(order(s, id)["price_discount"], "300.00");
}

TEST(Orders, AReplacedLineEndsWhereItsReplacementBegins) {
    auto s = emptyTenant();
    const long long now = tovu::nowSeconds();
    // The order started two days ago and ends a day from now, three days in all, and status 2
    // rents it out.
    const std::string start = tovu::isoFromSeconds(now - 2 * 86400), end = tovu::isoFromSeconds(now + 86400);
    long long running = createOrder(s, {{"rent_start", start}, {"rent_end", end}, {"status", 2}});
    long long unit = freshUnit(s);
    auto created = bulkCreate(s, with(line(running, unit, "1000"), {{"key", "k1"}}));
    ASSERT_EQ(created.status, 201) << created.body;
    const json old = created.json()[0];
    // Three days at 1000 a day gives 3000.00.
    EXPECT_EQ(order(s, running)["price_discount"], "3000.00");

    // Exchanging a running line creates a new line for the same unit and returns it with 201.
    auto r = s.post(kLines + old["id"].dump() + "/exchange/", json::object());
    ASSERT_EQ(r.status, 201) << r.body;
    const json fresh = r.json();
    EXPECT_NE(fresh["id"], old["id"]);
    // The new line copies the old line's tariff, type, order and end, while its start becomes the
    // moment of the exchange.
    for (const char* copied : {"tarif_price", "tarif_duration", "type", "request", "end_at"})
        EXPECT_EQ(fresh[copied], old[copied]) << copied;
    EXPECT_EQ(fresh["inventory"]["id"], unit);
    // Only the old line points at its replacement through exchange; the new line has no link of
    // its own.
    EXPECT_EQ(fresh["exchange"], nullptr);
    const auto split = fresh["start_at"].get<std::string>();
    // Only the first 19 characters, date and time to the second, are compared, so the split lies
    // no earlier than the test's own start time.
    EXPECT_GE(split, tovu::isoFromSeconds(now).substr(0, 19));
    auto replaced = s.get(kLines + old["id"].dump() + "/").json();
    // The old line now ends exactly where its replacement begins, so the unit is never booked
    // twice.
    EXPECT_EQ(replaced["end_at"], split);
    EXPECT_EQ(replaced["exchange"], fresh["id"]);
    // Two whole days of the old line and the day left of the new one.
    EXPECT_EQ(order(s, running)["price_discount"], "3000.00");
    // A line that has already been replaced cannot be exchanged again and gets 400.
    EXPECT_EQ(s.post(kLines + old["id"].dump() + "/exchange/", json::object()).status, 400);

    // Before the line starts, the replacement takes its whole period.
    long long later = createOrder(s, {{"rent_start", "2031-07-01T10:00:00Z"}, {"rent_end", "2031-07-03T10:00:00Z"}});
    auto planned = bulkCreate(s, line(later, freshUnit(s), "500"));
    ASSERT_EQ(planned.status, 201) << planned.body;
    auto moved = s.post(kLines + planned.json()[0]["id"].dump() + "/exchange/", json::object());
    ASSERT_EQ(moved.status, 201) << moved.body;
    // The replacement takes the planned line's full period unchanged.
    EXPECT_EQ(moved.json()["start_at"], "2031-07-01T10:00:00.000Z");
    EXPECT_EQ(moved.json()["end_at"], "2031-07-03T10:00:00.000Z");
    // The total stays at two days at 500, 1000.00, so the pair costs no more than the single line
    // did.
    EXPECT_EQ(order(s, later)["price_discount"], "1000.00");

    // A line of another company is answered with 404, as if it did not exist.
    EXPECT_EQ(Session::demo().post(kLines + fresh["id"].dump() + "/exchange/", json::object()).status, 404);
}

// The quick rental of a vehicle: an order is created, then one line carrying the
// status the order should take and an empty text for its custom data.
TEST(Orders, ALineCreatedWithAStatusBooksOrRentsOutANewOrder) {
    // Each quick rental makes its own order and posts one line to the single-line endpoint rather
    // than the bulk one.
    auto s = emptyTenant();
    const std::string start = "2031-08-01T10:00:00Z", end = "2031-08-02T10:00:00Z";
    auto quick = [&](int status) {
        long long id = createOrder(s, {{"rent_start", start}, {"rent_end", end}, {"autorenewal", false}});
        auto r = s.post(kLines, with(line(id, freshUnit(s), "700"),
                                     {{"request_status", status}, {"extra", ""}, {"autorenewal", false}, {"tarif", nullptr}}));
        EXPECT_EQ(r.status, 201) << r.body;
        return id;
    };
    // The fields are the request_status sent, the order status expected, whether the line is
    // issued (has fact_start_at), and the action type expected besides creation, or -1 for none.
    struct Case { int requested, status; bool issued; int action; };
    // Sending 1 reserves the order, sending 2 rents it out and issues the line, and sending 0
    // leaves the order as it was with no extra action.
    for (const Case& c : {Case{1, 1, false, 0}, Case{2, 2, true, 1}, Case{0, 0, false, -1}}) {
        long long id = quick(c.requested);
        auto o = order(s, id);
        EXPECT_EQ(o["status"], c.status) << c.requested;
        // One day at 700 gives 700.00 whatever status was requested.
        EXPECT_EQ(o["price_discount"], "700.00");
        EXPECT_EQ(linesOf(s, id)[0]["fact_start_at"].is_null(), !c.issued) << c.requested;
        // The empty text sent as extra is stored as an empty JSON object.
        EXPECT_EQ(linesOf(s, id)[0]["extra"], json::object());
        std::vector<int> actions;
        for (const auto& a : o["actions"]) actions.push_back(a["type"]);
        // The expected action appears exactly once, and together with the creation action the
        // order lists two actions, or just one when no status was requested.
        EXPECT_EQ(std::count(actions.begin(), actions.end(), c.action), c.action >= 0 ? 1 : 0) << c.requested;
        EXPECT_EQ(actions.size(), c.action >= 0 ? 2u : 1u);
    }

    // Only a new order takes its status from a line; unknown statuses are refused.
    long long reserved = quick(1);
    // The order already has status 1 from its first line, so a later line asking for 2 is accepted
    // but leaves the status unchanged.
    ASSERT_EQ(s.post(kLines, with(line(reserved, freshUnit(s), "100"), {{"request_status", 2}})).status, 201);
    EXPECT_EQ(order(s, reserved)["status"], 1);
    // Both the out-of-range 4 and the string "2" are refused, and the error is reported under
    // request_status.
    for (json bad : {json(4), json("2")}) {
        auto r = s.post(kLines, with(line(reserved, freshUnit(s), "100"), {{"request_status", bad}}));
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_TRUE(r.json().contains("request_status")) << r.body;
    }
}
