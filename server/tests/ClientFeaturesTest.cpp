// Clients: figures kept from orders, ratings given by thresholds, rating and
// source lists, bonus transactions, working conditions, spreadsheet import.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "clients/ClientAggregates.h"
#include "common/Text.h"
#include "db/Migrator.h"

using namespace tovu::test;
using namespace tovu::test::clients;
using nlohmann::json;

namespace {

// A minimal individual client: type 0 with empty individual and legal parts. The number n gives
// each client a distinct phone.
json person(const std::string& name, int n) {
    return {{"name", name}, {"type", 0}, {"phone", phone(n)}, {"individual", json::object()}, {"legal", json::object()}};
}

// The orders table with the columns the orders module keeps, where that module
// has not landed yet.
void ensureOrdersTable(tovu::db::Connection& conn) {
    // Migrator::translate turns the {{PK}}, {{BIGINT}} and similar placeholders into the SQL of
    // the connection's dialect. IF NOT EXISTS leaves an existing table untouched.
    conn.execScript(tovu::db::Migrator::translate(
        "CREATE TABLE IF NOT EXISTS orders (id {{PK}}, tenant_id {{BIGINT}} NOT NULL, status INTEGER NOT NULL DEFAULT 0, "
        "client_id {{BIGINT}}, rent_start {{TIMESTAMP}}, rent_end {{TIMESTAMP}}, rent_fact_start {{TIMESTAMP}}, "
        "rent_fact_end {{TIMESTAMP}}, deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}}, price_discount {{DECIMAL}} NOT NULL "
        "DEFAULT 0, paid_amount {{DECIMAL}} NOT NULL DEFAULT 0, debt {{DECIMAL}} NOT NULL DEFAULT 0, "
        "created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}})",
        conn.dialect()));
}

// One order row: a status code, money as decimal strings and ISO times.
struct Order {
    int status;
    const char* price;
    const char* paid;
    const char* debt;
    const char* start;
    const char* end;
};

// Writes straight to the table, bypassing the API. The same start and end fill both the planned
// and the actual rent columns, so client figures change only when the test calls
// ClientAggregates::refresh.
void addOrder(tovu::db::Connection& conn, long long tenantId, long long clientId, const Order& o) {
    conn.query("INSERT INTO orders (tenant_id, client_id, status, price_discount, paid_amount, debt, rent_start, rent_end, "
               "rent_fact_start, rent_fact_end) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {tenantId, clientId, o.status, o.price, o.paid, o.debt, o.start, o.end, o.start, o.end});
}

}  // namespace

// The client's figures are computed from its orders by ClientAggregates::refresh. Ratings are
// given to every client whose figures reach a rating's threshold, and they are given again when a
// threshold changes.
TEST(ClientRatings, FiguresFollowOrdersAndRatingsFollowThresholds) {
    auto s = Session::demo();
    // The "regular" rating is given at three requests. An empty comment is stored as null, and the
    // debt limit is formatted to two decimals.
    auto regular = s.post("/v1/crm/clients/ticks/", {{"name", "Постоянный"}, {"code", "#1677ff"}, {"request_count", 3},
                                                     {"comment", ""}, {"debt_limit", "50000"}});
    ASSERT_EQ(regular.status, 201) << regular.body;
    EXPECT_EQ(regular.json()["code"], "#1677ff");
    EXPECT_TRUE(regular.json()["comment"].is_null());
    EXPECT_EQ(regular.json()["blacklist"], false);
    EXPECT_EQ(regular.json()["debt_limit"], "50000.00");
    // The VIP rating is given by amount, with a threshold far above this client's orders.
    auto vip = s.post("/v1/crm/clients/ticks/", {{"name", "VIP"}, {"code", "#faad14"}, {"request_amount", "1000000"}});
    ASSERT_EQ(vip.status, 201) << vip.body;
    long long regularId = regular.json()["id"], vipId = vip.json()["id"];

    long long id = createClient(s, person("Ануар Жексенбаев", 40))["id"];
    long long other = createClient(s, person("Другой", 41))["id"];
    auto conn = TestService::instance().connect();
    ensureOrdersTable(*conn);
    // Statuses 4, 4, 4 and 5 are counted. That makes count 4, amount 3×50000+30000=180000, paid
    // 3×50000+10000=160000 and debt 20000. The status-3 row is left out.
    const Order orders[] = {
        {4, "50000", "50000", "0", "2026-03-01T10:00:00Z", "2026-03-02T10:00:00Z"},
        {4, "50000", "50000", "0", "2026-03-05T10:00:00Z", "2026-03-06T10:00:00Z"},
        {4, "50000", "50000", "0", "2026-03-09T10:00:00Z", "2026-03-10T10:00:00Z"},
        {3, "99999", "0", "0", "2026-03-20T10:00:00Z", "2026-03-21T10:00:00Z"},    // cancelled: not counted
        {5, "30000", "10000", "20000", "2026-04-01T10:00:00Z", "2026-04-01T16:00:00Z"},  // debtor
    };
    for (const auto& o : orders) addOrder(*conn, s.tenantId, id, o);
    // The other client gets an order too, but refresh runs only for id, so the other client's
    // stored figures stay at zero.
    addOrder(*conn, s.tenantId, other, orders[0]);
    tovu::clients::ClientAggregates::refresh(*conn, s.tenantId, id);

    auto c = s.get(clientPath(id)).json();
    EXPECT_EQ(c["orders_count"], 4);
    EXPECT_EQ(c["orders_amount"], "180000.00");
    EXPECT_EQ(c["orders_paid_amount"], "160000.00");
    EXPECT_EQ(c["orders_debt_amount"], "20000.00");
    EXPECT_EQ(c["overdue_rentals_amount"], "20000.00");
    EXPECT_EQ(c["balance"]["balance"], "-20000.00");
    // Three 24-hour rentals plus 10:00–16:00 give three days and six hours, written "3 06:00:00".
    EXPECT_EQ(c["total_time"], "3 06:00:00");
    // The latest start is April 1 at 10:00. Only the first 19 characters are compared, so the
    // fraction and zone do not matter.
    EXPECT_EQ(c["last_rent_date"].get<std::string>().substr(0, 19), "2026-04-01T10:00:00");
    std::set<long long> given;
    for (auto& t : c["ticks"]) given.insert(t["tick"].get<long long>());
    EXPECT_EQ(given, std::set<long long>{regularId});  // three completed rentals, far from a million
    EXPECT_EQ(s.get(clientPath(other)).json()["orders_count"], 0);  // not refreshed, nothing of the other's

    // recent() limits the statistics to the two clients created by this test.
    auto stats = s.get("/v1/crm/clients/general/?" + recent()).json();
    EXPECT_EQ(stats["count"], 2);
    EXPECT_EQ(stats["multiple"], 1);
    EXPECT_EQ(stats["overdue_count"], 1);
    EXPECT_EQ(stats["overdue_amount"], "20000.00");
    EXPECT_EQ(stats["avg"], "180000.00");

    // Lowering a threshold gives the rating to everyone who already reached it.
    ASSERT_EQ(s.patch("/v1/crm/clients/ticks/" + std::to_string(vipId) + "/", {{"request_amount", "150000"}}).status, 200);
    given.clear();
    auto after = s.get(clientPath(id));
    ASSERT_EQ(after.status, 200) << after.body;
    const json afterBody = after.json();
    for (auto& t : afterBody["ticks"]) given.insert(t["tick"].get<long long>());
    EXPECT_EQ(given, (std::set<long long>{regularId, vipId}));
    // The ticks filter finds the one client that now holds VIP.
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent() + "&ticks=" + std::to_string(vipId)).json()["count"], 1);
}

// Ratings and sources belong to one tenant. They appear in the constants, they are taken off
// clients when deleted, and other tenants and non-managers cannot touch them.
TEST(ClientRatings, RatingsAndSourcesAreListsOfTheTenant) {
    auto s = Session::demo();
    auto other = Session::demo();
    auto rating = s.post("/v1/crm/clients/ticks/", {{"name", "Чёрный список"}, {"code", "#000000"}, {"blacklist", true}});
    ASSERT_EQ(rating.status, 201);
    long long ratingId = rating.json()["id"];
    // A null comment is accepted on a source.
    auto source = s.post("/v1/crm/attraction_methods/", {{"name", "ТикТок"}, {"comment", nullptr}});
    ASSERT_EQ(source.status, 201) << source.body;
    long long sourceId = source.json()["id"];
    ASSERT_EQ(s.patch("/v1/crm/attraction_methods/" + std::to_string(sourceId) + "/", {{"name", "TikTok"}}).status, 200);

    // The constants list the tenant's ratings under CLIENT_TICKS and its sources under
    // CLIENT_ATTRACTION_METHOD. A source's label follows its name after a rename.
    auto constants = s.get("/v1/crm/constants/").json();
    bool ratingListed = false, sourceListed = false;
    for (auto& t : constants["CLIENT_TICKS"])
        if (t["id"] == ratingId) ratingListed = t["code"] == "#000000" && t["blacklist"] == true;
    for (auto& a : constants["CLIENT_ATTRACTION_METHOD"])
        if (a["id"] == sourceId) sourceListed = a["name"] == "TikTok" && a["label"] == "TikTok";
    EXPECT_TRUE(ratingListed);
    EXPECT_TRUE(sourceListed);
    auto list = s.get("/v1/crm/clients/ticks/?page=1&pageSize=100").json();
    EXPECT_EQ(list["count"], 3);  // two of every new tenant and this one

    json body = person("Марат Исаев", 50);
    // Adds the rating and the source to the person body before the client is created.
    body.update({{"ticks", {ratingId}}, {"attraction", sourceId}});
    long long id = createClient(s, body)["id"];
    // Deleting a rating or a source takes it off the clients that had it.
    EXPECT_EQ(s.del("/v1/crm/clients/ticks/" + std::to_string(ratingId) + "/").status, 204);
    EXPECT_EQ(s.del("/v1/crm/attraction_methods/" + std::to_string(sourceId) + "/").status, 204);
    auto c = s.get(clientPath(id)).json();
    EXPECT_TRUE(c["ticks"].empty());
    EXPECT_TRUE(c["attraction"].is_null());

    // The first rating in this tenant's constants, read before the deletes. The other session gets
    // 404 whether it reads or patches it.
    long long seeded = constants["CLIENT_TICKS"][0]["id"];
    EXPECT_EQ(other.get("/v1/crm/clients/ticks/" + std::to_string(seeded) + "/").status, 404);
    EXPECT_EQ(other.patch("/v1/crm/clients/ticks/" + std::to_string(seeded) + "/", {{"name", "x"}}).status, 404);
    // A courier may not create ratings (403). A rating without a name is refused (400).
    EXPECT_EQ(member(s, "courier").post("/v1/crm/clients/ticks/", {{"name", "x"}, {"code", "#fff"}}).status, 403);
    EXPECT_EQ(s.post("/v1/crm/clients/ticks/", {{"code", "#fff"}}).status, 400);
}

// Bonus transactions with type 1 (credit) and type 0 (debit) add up to the amount on the client's
// bonus card.
TEST(ClientBonuses, CreditsAndDebitsMakeTheBonusCard) {
    auto s = Session::demo();
    long long id = createClient(s, person("Салтанат Омарова", 60))["id"];
    const std::string path = clientPath(id) + "bonuses/";
    auto credit = s.post(path, {{"amount", 500}, {"type", 1}});
    ASSERT_EQ(credit.status, 201) << credit.body;
    EXPECT_EQ(credit.json()["type"], 1);
    EXPECT_EQ(credit.json()["amount"], "500.00");
    // A debit carries a negative amount.
    auto debit = s.post(path, {{"amount", "-200"}, {"type", 0}});
    ASSERT_EQ(debit.status, 201) << debit.body;
    EXPECT_EQ(debit.json()["type"], 0);
    // A zero amount is refused with an error on "amount", so two transactions remain.
    auto zero = s.post(path, {{"amount", 0}});
    EXPECT_EQ(zero.status, 400);
    EXPECT_TRUE(zero.json().contains("amount"));
    EXPECT_EQ(s.get(path).json()["count"], 2);
    auto card = s.get(clientPath(id)).json()["bonus"];
    // 500 − 200 = 300. The card's id is the client's id.
    EXPECT_EQ(card["amount"], "300.00");
    EXPECT_EQ(card["id"], id);
    EXPECT_EQ(s.del(path + credit.json()["id"].dump() + "/").status, 204);
    // With the credit deleted, only the −200 debit is left, so the card can go negative.
    EXPECT_EQ(s.get(clientPath(id)).json()["bonus"]["amount"], "-200.00");

    // A cashier may list the transactions but may not add one.
    auto cashier = member(s, "cashier");
    EXPECT_EQ(cashier.get(path).status, 200);
    EXPECT_EQ(cashier.post(path, {{"amount", 100}}).status, 403);
}

// Conditions are templates (no parent, request or client), splits whose two parts must total 100,
// and rows linked to a client. Each tenant sees only its own.
TEST(ClientConditions, TemplatesSplitsAndLinks) {
    auto s = Session::demo();
    auto other = Session::demo();
    const std::string base = "/v1/crm/requests/conditions/";
    auto percent = s.post(base, {{"parent", nullptr}, {"request", nullptr}, {"client", nullptr}, {"condition", 0},
                                 {"value", "10"}, {"split_client", 0}, {"split_company", 0}});
    ASSERT_EQ(percent.status, 201) << percent.body;
    EXPECT_EQ(percent.json()["value"], "10.00");
    // A split of 70 + 30 = 100 is accepted with a value of "0".
    auto split = s.post(base, {{"condition", 2}, {"value", "0"}, {"split_client", 70}, {"split_company", 30}});
    ASSERT_EQ(split.status, 201) << split.body;
    struct Case {
        json body;
        std::string field;
    };
    // The cases are 60 + 30 = 90 (error on split_client), condition 1 without a value, and an
    // unknown condition code 7.
    const Case refused[] = {
        {{{"condition", 2}, {"split_client", 60}, {"split_company", 30}}, "split_client"},
        {{{"condition", 1}}, "value"},
        {{{"condition", 7}, {"value", "1"}}, "condition"},
    };
    for (const auto& k : refused) {
        auto r = s.post(base, k.body);
        EXPECT_EQ(r.status, 400) << k.body.dump();
        EXPECT_TRUE(r.json().contains(k.field)) << r.body;
    }
    const std::string splitPath = base + split.json()["id"].dump() + "/";
    EXPECT_EQ(s.patch(splitPath, {{"split_client", 50}, {"split_company", 50}}).status, 200);
    // Patching only split_client to 10 is checked against the stored company part of 50. That
    // gives 60, so the patch is refused.
    EXPECT_EQ(s.patch(splitPath, {{"split_client", 10}}).status, 400);

    long long client = createClient(s, person("Берик Сулейменов", 70))["id"];
    // This row has a parent and a client, so it is not a template.
    auto linked = s.post(base, {{"parent", percent.json()["id"]}, {"request", nullptr}, {"client", client},
                                {"condition", 0}, {"value", "10"}});
    ASSERT_EQ(linked.status, 201) << linked.body;
    EXPECT_EQ(s.get(base + "?client=" + std::to_string(client)).json()["count"], 1);
    // Only the percent and split templates have all three links null.
    EXPECT_EQ(s.get(base + "?client__isnull=true&request__isnull=true&parent__isnull=true").json()["count"], 2);

    // Another tenant cannot link this client (400), cannot see the linked row (404), and has no
    // conditions of its own.
    EXPECT_EQ(other.post(base, {{"client", client}, {"condition", 0}, {"value", "5"}}).status, 400);
    EXPECT_EQ(other.get(base + linked.json()["id"].dump() + "/").status, 404);
    EXPECT_EQ(other.get(base).json()["count"], 0);
}

// An import saves every row or none. Rows are normalised on the way in: phones become +7…,
// dd.mm.yyyy dates become ISO, and source names match regardless of case.
TEST(ClientImport, AllRowsAreSavedOrNone) {
    auto s = Session::demo();
    // The first row fills every column. The second leaves most of them blank and names the same
    // source in another case.
    json people = {{"data",
                    {{{"name", "Ерсин Алиев"}, {"phone", "87760005001"}, {"email", ""}, {"attraction_method", "Телеграм"},
                      {"iin", "910101300111"}, {"document_number", "051234001"}, {"issue_date", "01.02.2020"},
                      {"issue_date_end", "31.01.2030"}, {"birth_date", "01.01.1991"}, {"issuer", "МВД РК"},
                      {"created_at", "15.01.2025"}},
                     {{"name", "Лаура Аскарова"}, {"phone", "+77760005002"}, {"email", "laura@mail.kz"},
                      {"attraction_method", "телеграм"}, {"iin", ""}, {"document_number", ""}, {"issue_date", ""},
                      {"issue_date_end", ""}, {"birth_date", ""}, {"issuer", ""}, {"created_at", ""}}}}};
    auto r = s.post("/v1/crm/clients/import/individual/", people);
    ASSERT_EQ(r.status, 201) << r.body;
    EXPECT_TRUE(r.json()["errors"].empty());
    auto found = s.get("/v1/crm/clients/?search=" + tovu::percentEncode("Ерсин Алиев")).json();
    ASSERT_EQ(found["count"], 1);
    auto aliev = found["results"][0];
    // The local 8… phone is stored as +7….
    EXPECT_EQ(aliev["phone"], "+77760005001");
    // A created_at of 15.01.2025 from the row becomes a January 2025 creation time.
    EXPECT_EQ(aliev["created_at"].get<std::string>().substr(0, 7), "2025-01");
    auto passport = s.get(clientPath(aliev["id"]) + "passport/individual/").json();
    EXPECT_EQ(passport["issuer_manual"], "МВД РК");
    // The end date 31.01.2030 is stored as 2030-01-31.
    EXPECT_EQ(passport["issue_date_end"], "2030-01-31");
    auto laura = s.get("/v1/crm/clients/?search=" + tovu::percentEncode("Лаура Аскарова")).json()["results"][0];
    EXPECT_EQ(laura["attraction"], aliev["attraction"]);  // one source, matched whatever the case

    // Row 0 is valid. Row 1 has a blank name, a short phone and a short BIN. Row 2's phone, once
    // normalised, is the phone of the individual imported above.
    json companies = {{"data",
                       {{{"name", "ТОО «Импорт Сервис»"}, {"phone", "+77760005003"}, {"bin", "123456789012"},
                         {"director", "Ким А."}, {"bank", ""}, {"address", ""}, {"iban", ""}, {"bik", ""}},
                        {{"name", ""}, {"phone", "123"}, {"bin", "12"}},
                        {{"name", "Дубль"}, {"phone", "8 776 000 50 01"}}}}};
    r = s.post("/v1/crm/clients/import/legal/", companies);
    // The answer carries one error object per input row, with an empty object for valid rows, and
    // a flat error list.
    ASSERT_EQ(r.status, 400) << r.body;
    auto rows = r.json()["data"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].empty());
    EXPECT_TRUE(rows[1].contains("name") && rows[1].contains("phone") && rows[1].contains("bin")) << rows[1].dump();
    EXPECT_TRUE(rows[2].contains("phone")) << rows[2].dump();
    bool listed = false;
    const json refused = r.json();
    // In the flat list, rows are numbered from 1, so row 2 is data[1], the row with the blank
    // name.
    for (auto& e : refused["errors"]) listed = listed || (e["row"] == 2 && e["column"] == "name");
    EXPECT_TRUE(listed);
    // The valid company row was not saved, because the whole batch was refused.
    EXPECT_EQ(s.get("/v1/crm/clients/?search=" + tovu::percentEncode("Импорт")).json()["count"], 0);

    // An unknown import kind is 404, and a courier gets 403.
    EXPECT_EQ(s.post("/v1/crm/clients/import/robots/", people).status, 404);
    EXPECT_EQ(member(s, "courier").post("/v1/crm/clients/import/individual/", people).status, 403);
}
