// The list conventions of every resource: paging, ordering, search, filters with lookups, errors.
#include <gtest/gtest.h>

#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// A tenant with 25 rental points named "Пункт 01".."Пункт 25" and known creation days.
Session tenantWithPoints() {
    // Starts from the demo session; the rows below are written straight to the database instead of
    // through the API, so their creation moments can be fixed.
    auto s = Session::demo();
    auto conn = TestService::instance().connect();
    // Clearing the tenant's points first makes every count below exact at 25 rows, whatever the
    // demo data or earlier tests left behind.
    conn->query("DELETE FROM rental_points WHERE tenant_id = ?", {s.tenantId});
    for (int i = 1; i <= 25; ++i) {
        // In UTF-8 a name needs 13 bytes (five two-byte letters, a space, two digits) and a moment
        // 24, both well inside the buffers.
        char name[32], created[40];
        std::snprintf(name, sizeof name, "Пункт %02d", i);
        // Day i of March 2026 at 20:00 UTC, which is already the next day in Almaty (UTC+5).
        std::snprintf(created, sizeof created, "2026-03-%02dT20:00:00.000Z", i);
        // Odd and even i get different addresses (13 and 12 rows). Rows 21..25 are stored deleted
        // yet stay in the default list, which is why the total reads 25.
        conn->query("INSERT INTO rental_points (tenant_id, name, address, created_at, deleted) VALUES (?, ?, ?, ?, ?)",
                    {s.tenantId, name, i % 2 ? "Алматы" : "Астана", created, i > 20});
    }
    return s;
}

// Collects the names of a page's results in the order the service returned them, for comparing
// orderings.
std::vector<std::string> names(const json& page) {
    std::vector<std::string> out;
    for (auto& r : page["results"]) out.push_back(r["name"]);
    return out;
}

}  // namespace

TEST(Lists, PagingCountsAndLinksTheNextPage) {
    auto s = tenantWithPoints();
    // 25 rows at 10 a page give pages of 10, 10 and 5. skip_loader is accepted next to the
    // declared filters without a 400.
    auto first = s.get("/v1/crm/rental_points/?pageSize=10&ordering=name&skip_loader=true");
    ASSERT_EQ(first.status, 200) << first.body;
    auto p1 = first.json();
    EXPECT_EQ(p1["count"], 25);
    EXPECT_EQ(p1["results"].size(), 10u);
    EXPECT_EQ(p1["results"][0]["name"], "Пункт 01");
    std::string next = p1["next"];
    // rfind at position 0 is a prefix test: the next link must be an absolute address, not a bare
    // path.
    EXPECT_EQ(next.rfind("http://", 0), 0u);
    EXPECT_NE(next.find("page=2"), std::string::npos);
    // The link carries the ordering forward, so page 2 continues the same sort.
    EXPECT_NE(next.find("ordering=name"), std::string::npos);
    auto p3 = s.get("/v1/crm/rental_points/?pageSize=10&ordering=name&page=3").json();
    EXPECT_EQ(p3["results"].size(), 5u);
    EXPECT_TRUE(p3["next"].is_null());
    // Page 4 lies past the last page; the loop checks that the error text stays the same whatever
    // Accept-Language asks for.
    for (const char* lang : {"ru", "en", "kk"}) {
        auto past = s.http.send("GET", "/v1/crm/rental_points/?pageSize=10&page=4", "",
                                {{"Authorization", "Bearer " + s.access},
                                 {"X-Tenant-Id", std::to_string(s.tenantId)},
                                 {"Accept-Language", lang}});
        EXPECT_EQ(past.status, 404);
        EXPECT_EQ(past.json()["detail"], "Неправильная страница") << lang;
    }
    // Page numbers below 1, or not numbers at all, count as a missing page (404), not as a bad
    // request.
    EXPECT_EQ(s.get("/v1/crm/rental_points/?page=0").status, 404);
    EXPECT_EQ(s.get("/v1/crm/rental_points/?page=abc").status, 404);
}

TEST(Lists, OrderingSearchAndLookups) {
    auto s = tenantWithPoints();
    // Names sort as text, and the zero padding makes text order match numeric order, so descending
    // starts at 25.
    auto desc = s.get("/v1/crm/rental_points/?ordering=-name&pageSize=3").json();
    EXPECT_EQ(names(desc), (std::vector<std::string>{"Пункт 25", "Пункт 24", "Пункт 23"}));
    // Search is case-insensitive for Cyrillic too.
    EXPECT_EQ(s.get("/v1/crm/rental_points/?search=%D0%BF%D1%83%D0%BD%D0%BA%D1%82%2007").json()["count"], 1);
    // Counts in this test follow from the seeding: the odd and the even i each share one address,
    // and rows 21..25 are deleted but still counted unless a filter says otherwise.
    EXPECT_EQ(s.get("/v1/crm/rental_points/?address__icontains=%D0%B0%D1%81%D1%82%D0%B0%D0%BD%D0%B0").json()["count"], 12);

    struct Case {
        std::string query;
        int count;
    };
    std::vector<long long> ids;
    // pageSize=100 fetches all 25 rows on one page, so ids is ascending and exactly k ids are
    // smaller than ids[k].
    auto all = s.get("/v1/crm/rental_points/?ordering=id&pageSize=100").json();
    for (auto& r : all["results"]) ids.push_back(r["id"]);
    // Above ids[19] lie ids[20..24], so 5; gte adds ids[19] for 6. Below ids[2] there are 2, and
    // lte gives 3. deleted=true matches rows 21..25, and ten live rows (i ≤ 20) carry each
    // address. Row 1 falls on March 2 in Almaty and row 2 on March 3, hence 2, 1 and 0. Only row
    // 25, at 20:00 UTC on the 25th, is at or after midnight UTC that day.
    const Case cases[] = {
        {"id__in=" + std::to_string(ids[0]) + "," + std::to_string(ids[4]) + "," + std::to_string(ids[9]), 3},
        {"id__gt=" + std::to_string(ids[19]), 5},
        {"id__gte=" + std::to_string(ids[19]), 6},
        {"id__lt=" + std::to_string(ids[2]), 2},
        {"id__lte=" + std::to_string(ids[2]), 3},
        {"deleted=true", 5},
        {"deleted=false&address=%D0%90%D0%BB%D0%BC%D0%B0%D1%82%D1%8B", 10},
        // Days are counted in Almaty: the point made on 2026-03-01 20:00 UTC belongs to March 2nd.
        {"created_at__date__gte=2026-03-02&created_at__date__lte=2026-03-03", 2},
        {"created_at__date=2026-03-02", 1},
        {"created_at__date__lte=2026-03-01", 0},
        {"created_at__gte=2026-03-25T00:00:00Z", 1},
        {"name__isnull=true", 0},
        {"name__isnull=false", 25},
        {"deleted=", 25},  // an empty filter means any
    };
    // ASSERT stops the loop at the first failing query, and the streamed query names it.
    for (const auto& c : cases) {
        auto r = s.get("/v1/crm/rental_points/?" + c.query);
        ASSERT_EQ(r.status, 200) << c.query << " " << r.body;
        EXPECT_EQ(r.json()["count"], c.count) << c.query;
    }
}

TEST(Lists, UndeclaredFieldsAndBadValuesAre400AndServiceKeepsServing) {
    auto s = tenantWithPoints();
    // Unknown fields and ordering keys, lookups a field does not declare (gt on a name, regex),
    // and values that do not parse (a non-numeric id, month 13, a boolean of maybe) must each get
    // 400 with a JSON object.
    const char* bad[] = {"nosuchfield=1",   "nosuchfield__in=1,2", "ordering=-nosuchfield", "ordering=extra",
                         "id__in=1,x",      "name__gt=1&id=abc",   "created_at__date__gte=2026-13-01",
                         "name__regex=.*",  "deleted=maybe"};
    for (const char* q : bad) {
        auto r = s.get(std::string("/v1/crm/rental_points/?") + q);
        EXPECT_EQ(r.status, 400) << q << " " << r.body;
        EXPECT_TRUE(r.json().is_object()) << q;
    }
    // A truncated JSON body is refused with a string detail rather than a map of field errors.
    auto malformed = s.send("POST", "/v1/crm/rental_points/", "{\"name\": ", -1);
    EXPECT_EQ(malformed.status, 400);
    EXPECT_TRUE(malformed.json()["detail"].is_string());
    // A value nested 100000 arrays deep must be refused with 400; the list request after it shows
    // the service still answers.
    auto deep = s.send("PATCH", "/v1/auth/profile/",
                       "{\"ui_settings\": {\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}}", -1);
    EXPECT_EQ(deep.status, 400);
    // skip_loader and skip_error_handling are accepted although no filter declares them, unlike
    // nosuchfield above.
    EXPECT_EQ(s.get("/v1/crm/rental_points/?skip_loader=true&skip_error_handling=true").status, 200);
}

TEST(Lists, CreateUpdateDeleteStayInsideTheTenant) {
    auto a = Session::demo();
    auto b = Session::demo();
    // The two demo sessions act as separate tenants, and a's new point is the record b then tries
    // to reach.
    auto created = a.post("/v1/crm/rental_points/", {{"name", "Склад"}, {"address", "Шымкент"}});
    ASSERT_EQ(created.status, 201) << created.body;
    long long id = created.json()["id"];
    EXPECT_EQ(a.patch("/v1/crm/rental_points/" + std::to_string(id) + "/", {{"address", "Тараз"}}).json()["address"], "Тараз");
    // B cannot reach A's record by id, with its own tenant or A's.
    EXPECT_EQ(b.get("/v1/crm/rental_points/" + std::to_string(id) + "/").status, 404);
    EXPECT_EQ(b.patch("/v1/crm/rental_points/" + std::to_string(id) + "/", {{"name", "x"}}).status, 404);
    EXPECT_EQ(b.del("/v1/crm/rental_points/" + std::to_string(id) + "/").status, 404);
    // Naming a's tenant is refused with 403 because b is not a member there, while a foreign id
    // under b's own tenant reads as missing.
    EXPECT_EQ(b.get("/v1/crm/rental_points/", a.tenantId).status, 403);
    auto missing = a.post("/v1/crm/rental_points/", {{"address", "x"}});
    EXPECT_EQ(missing.status, 400);
    // Field errors come keyed by field name, each holding a list of messages.
    EXPECT_TRUE(missing.json()["name"].is_array());
    // A name given as a number and an undeclared field each make the body invalid.
    EXPECT_EQ(a.post("/v1/crm/rental_points/", {{"name", 5}, {"extra", "x"}}).status, 400);
    // Deleting is soft: the call answers 204, and the record then reads back with deleted true.
    EXPECT_EQ(a.del("/v1/crm/rental_points/" + std::to_string(id) + "/").status, 204);
    EXPECT_EQ(a.get("/v1/crm/rental_points/" + std::to_string(id) + "/").json()["deleted"], true);
}
