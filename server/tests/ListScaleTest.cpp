// The list paths built for large tenants answer as the plain ones did: search
// through its index (kept up to date by every change, short words too, in
// this tenant only), pages chosen before their rows are read, counts.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Text.h"

using namespace tovu::test;
using namespace tovu::test::clients;
using nlohmann::json;

namespace {

// Percent-encodes a search so Cyrillic, quotes and '%' reach the server as typed.
std::string q(const std::string& s) { return tovu::percentEncode(s); }

std::set<long long> found(const Session& s, const std::string& search) {
    // The recent() filter and a page of 100 keep the result to the clients this test made.
    auto page = s.get("/v1/crm/clients/?" + recent() + "&page_size=100&search=" + q(search));
    EXPECT_EQ(page.status, 200) << page.body;
    return ids(page.json());
}

}  // namespace

TEST(ListScale, ClientSearchFollowsEveryChangeAndStaysInItsTenant) {
    auto s = Session::demo();
    auto other = Session::demo();
    // Spreads phone numbers by company, so clients made by tests in different companies do not
    // share numbers. For example tenant 1234 gives base 23400, and the first phone uses 23401.
    const int base = static_cast<int>(s.tenantId % 1000) * 100;
    long long a = createClient(s, {{"name", "Ёлкина Әсел"}, {"phone", phone(base + 1)}, {"email", "Asel@Mail.kz"}})["id"];
    long long b = createClient(s, {{"name", "Ли Юн"}, {"phone", phone(base + 2)}})["id"];
    long long quoted = createClient(s, {{"name", "ТОО \"Жол\" 50%_off"}, {"phone", phone(base + 3)}})["id"];
    // The same name in another company must never turn up in s's results.
    createClient(other, {{"name", "Ёлкина Әсел"}, {"phone", phone(base + 4)}});

    struct Case {
        std::string search;
        std::set<long long> expected;
    };
    const std::vector<Case> before = {
        {"ёлкина", {a}},         // Cyrillic, any case
        {"ӘСЕЛ", {a}},           // Kazakh letters fold too
        {"mail.KZ", {a}},        // e-mail
        {"ли", {b}},             // under three letters: compared row by row
        {"Юн", {b}},
        {"\"жол\"", {quoted}},   // quotes are plain characters
        {"50%_", {quoted}},      // so are LIKE's wildcards
        {"%", {quoted}},
        {"ёлкина нет", {}},      // every word must be found
    };
    // Each search must give exactly the expected set, no extra ids.
    for (const auto& k : before) EXPECT_EQ(found(s, k.search), k.expected) << k.search;

    // Renames, documents added, changed and removed: the index follows.
    ASSERT_EQ(s.patch(clientPath(a), {{"name", "Сауле Ким"}}).status, 200);
    ASSERT_EQ(s.post(clientPath(b) + "passport/individual/", {{"document_number", "N0451234"}, {"iin", "990101300123"}}).status,
              201);
    // The search "034001" appears in the middle of "180340012345", so it is found as a substring,
    // not only as a prefix.
    ASSERT_EQ(s.post(clientPath(quoted) + "passport/legal/", {{"bin", "180340012345"}}).status, 201);
    const std::vector<Case> after = {
        {"ёлкина", {}},
        {"сауле", {a}},
        {"n045", {b}},
        {"990101300123", {b}},
        {"034001", {quoted}},
    };
    for (const auto& k : after) EXPECT_EQ(found(s, k.search), k.expected) << k.search;
    // After the number changes and the legal document is removed, the old values must no longer
    // find their clients.
    ASSERT_EQ(s.patch(clientPath(b) + "passport/individual/", {{"document_number", "K777"}}).status, 200);
    ASSERT_EQ(s.del(clientPath(quoted) + "passport/legal/").status, 204);
    EXPECT_EQ(found(s, "n045"), std::set<long long>{});
    EXPECT_EQ(found(s, "k777"), std::set<long long>{b});
    EXPECT_EQ(found(s, "034001"), std::set<long long>{});
}

TEST(ListScale, PagesTakeEachRecordOnceInOrder) {
    auto s = Session::demo();
    const int base = static_cast<int>(s.tenantId % 1000) * 100;
    std::vector<long long> made;
    // Names repeat every 3 clients, so ordering by name has ties. Odd i (1, 3, 5) get an iin,
    // which is why the iin count at the end is 3.
    for (int i = 0; i < 7; ++i) {
        json body = {{"name", "Страница " + std::to_string(i % 3)}, {"phone", phone(base + 10 + i)}};
        if (i % 2) body["individual"] = {{"iin", "9901013001" + std::to_string(10 + i)}};
        made.push_back(createClient(s, body)["id"]);
    }
    for (const std::string ordering : {"name", "-iin", "-id", "bonus"}) {
        std::vector<long long> walked;
        auto whole = s.get("/v1/crm/clients/?" + recent() + "&page_size=100&ordering=" + ordering).json();
        // Three pages of 3 cover all 7 records (3 + 3 + 1). Each page must report the full count.
        for (int page = 1; page <= 3; ++page) {
            auto r = s.get("/v1/crm/clients/?" + recent() + "&page_size=3&ordering=" + ordering + "&page=" +
                           std::to_string(page));
            ASSERT_EQ(r.status, 200) << r.body;
            const json body = r.json();
            EXPECT_EQ(body["count"], 7) << ordering;
            for (auto& rec : body["results"]) walked.push_back(rec["id"]);
        }
        std::vector<long long> expected;
        for (auto& rec : whole["results"]) expected.push_back(rec["id"]);
        // Paging must give the same order as the one-page list, with no record skipped or
        // repeated, even where the ordering has ties.
        EXPECT_EQ(walked, expected) << ordering;
        EXPECT_EQ(walked.size(), made.size()) << ordering;
    }
    // A count that needs a joined table still counts it.
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent() + "&page_size=2&iin__isnull=false").json()["count"], 3);
}

TEST(ListScale, OrderSearchByRentalNumber) {
    // An empty company, so only the two orders made here can match.
    auto s = orders::emptyTenant();
    long long a = orders::createOrder(s, {{"unique_id", "Аренда-Qx-17"}});
    long long b = orders::createOrder(s, {{"unique_id", "R-9"}});
    struct Case {
        std::string search;
        std::set<long long> expected;
    };
    // The match is case-insensitive and inside the number, so "-" finds both orders.
    const Case cases[] = {
        {"аренда-qx", {a}}, {"QX", {a}}, {"r-", {b}}, {"-", {a, b}}, {"нет", {}},
    };
    for (const auto& k : cases) {
        auto page = s.get("/v1/crm/requests/?search=" + q(k.search)).json();
        std::set<long long> got;
        for (auto& r : page["results"]) got.insert(r["id"].get<long long>());
        EXPECT_EQ(got, k.expected) << k.search;
    }
}

TEST(ListScale, KeptClientCountFollowsEveryChange) {
    auto s = Session::demo();
    const int base = static_cast<int>(s.tenantId % 1000) * 100;
    // The unfiltered list shows the kept count; any filter counts the rows.
    auto kept = [&] { return s.get("/v1/crm/clients/?page=2&page_size=1").json()["count"].get<long long>(); };
    auto counted = [&] {
        return s.get("/v1/crm/clients/?page_size=1&created_at__gte=2000-01-01").json()["count"].get<long long>();
    };
    std::vector<long long> made;
    for (int i = 0; i < 3; ++i) made.push_back(createClient(s, {{"name", "Учёт"}, {"phone", phone(base + 40 + i)}})["id"]);
    EXPECT_EQ(kept(), counted());
    ASSERT_EQ(s.del(clientPath(made[0])).status, 204);  // archived
    EXPECT_EQ(kept(), counted());
    ASSERT_EQ(s.patch(clientPath(made[0]), {{"deleted", false}}).status, 200);  // restored
    EXPECT_EQ(kept(), counted());
    // A raw SQL delete, outside the API: the kept count must follow this too.
    TestService::instance().connect()->query("DELETE FROM clients WHERE id = ?", {made[1]});
    EXPECT_EQ(kept(), counted());
}

TEST(ListScale, ServiceStaffGetCompaniesPageByPage) {
    auto staff = Session::demo();
    Session::demo();
    Session::demo();
    // The support flag is set in the database directly, since no request shown here grants it.
    TestService::instance().connect()->query("UPDATE users SET is_support = ? WHERE id = ?", {true, staff.userId});
    auto first = staff.get("/v1/tenant/?page_size=2", 0);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json()["results"].size(), 2u);
    // Two per page with at least the three demo companies made here, so a next page must exist.
    EXPECT_GE(first.json()["count"].get<long long>(), 3);
    EXPECT_FALSE(first.json()["next"].is_null());
    // A member still gets the plain list of their own companies.
    auto member = Session::demo();
    auto own = member.get("/v1/tenant/", 0).json();
    ASSERT_TRUE(own.is_array());
    // A member gets a plain array, not a paged object, holding only their own company.
    EXPECT_EQ(own.size(), 1u);
}
