// Bounded input: checks that cannot be driven into deep recursion, text that must be UTF-8,
// out-of-range days and numbers, and HTTP the parser refuses, each answered with a JSON 4xx.
#include <gtest/gtest.h>

#include <set>

#include "common/InputChecks.h"
#include "http/Dispatcher.h"
#include "resources/ListQuery.h"
#include "support/RawHttp.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Feeds oversized, malformed or out-of-range input to the text checks and to the running service,
// and expects each one to be refused with a JSON 4xx rather than a crash, a hang or a stored
// value. Pure helpers such as isValidUtf8, roundDecimalText and compareDecimalText are checked
// with case tables. HTTP routes are then hit through Session, sendRequest and sendRaw. A
// Dispatcher is also built by hand with access logging on. target builds an item path, for example
// /v1/crm/users/42/, from a list path and an id.
std::string target(const std::string& path, long long id) { return path + std::to_string(id) + "/"; }

}  // namespace

TEST(Bounds, TextChecksAreExact) {
    struct Utf8Case {
        std::string text;
        bool valid;
    };
    // Each case pairs bytes with whether isValidUtf8 must accept them; empty text counts as valid,
    // and multi-byte letters and emoji must pass.
    for (const auto& c : std::vector<Utf8Case>{{"", true},
                                               {"plain", true},
                                               {"Қазақ тілі ₸ 😀", true},
                                               {"\xff", false},
                                               {"\xc3", false},
                                               {"\xc0\xaf", false},          // overlong '/'
                                               {"\xed\xa0\x80", false},      // a surrogate
                                               {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
                                               {"ok\x80", false}})
        EXPECT_EQ(tovu::isValidUtf8(c.text), c.valid) << c.text;

    struct RoundCase {
        std::string text;
        std::optional<std::string> rounded;
    };
    // Rounding works on the decimal text itself, half away from zero: 1.005 gives 1.01 and -1.005
    // gives -1.01, which binary doubles would miss. A negative that rounds to zero loses its sign,
    // and 9.995 carries into a new whole digit. An exponent, a bare leading or trailing point, a
    // plus sign or empty text gives nullopt.
    for (const auto& c : std::vector<RoundCase>{{"1.005", "1.01"},
                                                {"2.675", "2.68"},
                                                {"-1.005", "-1.01"},
                                                {"-0.001", "0.00"},
                                                {"0", "0.00"},
                                                {"007.1", "7.10"},
                                                {"9.995", "10.00"},
                                                {"9999999999999999.99", "9999999999999999.99"},
                                                {"0.30000000000000004", "0.30"},
                                                {"1e5", std::nullopt},
                                                {"1.", std::nullopt},
                                                {".5", std::nullopt},
                                                {"+1", std::nullopt},
                                                {"", std::nullopt}})
        EXPECT_EQ(tovu::roundDecimalText(c.text, 2), c.rounded) << c.text;

    struct CompareCase {
        std::string a, b;
        std::optional<int> order;
    };
    // compareDecimalText returns -1, 0 or 1 on exact values. Trailing zeros and -0.00 do not
    // change the result, and 0.3 is below 0.30000000000000004. Scientific forms are accepted here,
    // so 1.5e+20 equals the 21-digit whole number. Text that is not a number, or an exponent with
    // no digits, gives nullopt.
    for (const auto& c : std::vector<CompareCase>{{"100", "100.00", 0},
                                                  {"20000", "6500", 1},
                                                  {"6500.00", "20000", -1},
                                                  {"0.3", "0.30000000000000004", -1},
                                                  {"-5", "3", -1},
                                                  {"-5", "-30", 1},
                                                  {"-0.00", "0", 0},
                                                  {"9999999999999999.99", "9999999999999999.98", 1},
                                                  {"1.5e+20", "150000000000000000000", 0},
                                                  {"1e-3", "0.001", 0},
                                                  {"abc", "1", std::nullopt},
                                                  {"1e", "1", std::nullopt}})
        EXPECT_EQ(tovu::compareDecimalText(c.a, c.b), c.order) << c.a << " vs " << c.b;

    EXPECT_TRUE(tovu::looksLikeEmail("a.b@example.com"));
    // Each of these breaks the address shape: no dot in the domain, an empty part around @ or a
    // dot, a space, or a second @.
    for (const char* bad : {"a@b", "@b.c", "a@.c", "a@b.", "a b@c.d", "a@b@c.d"}) EXPECT_FALSE(tovu::looksLikeEmail(bad)) << bad;
    // With false as the second argument, the two-@ address that failed above is accepted.
    EXPECT_TRUE(tovu::looksLikeEmail("a@b@c.d", false));
    for (const char* good : {"bike", "bike-2", "a-b-c"}) EXPECT_TRUE(tovu::isSlug(good)) << good;
    // Slugs are lower-case letters and digits joined by single hyphens: no empty text, no hyphen
    // at an edge or doubled, no capitals and no underscore.
    for (const char* bad : {"", "-a", "a-", "a--b", "Bike", "a_b"}) EXPECT_FALSE(tovu::isSlug(bad)) << bad;
    // A day.month.year text with a four-digit year becomes year-month-day and keeps its time; a
    // two-digit year gives nullopt.
    EXPECT_EQ(tovu::isoFromDottedDay("31.12.2025 10:00"), "2025-12-31 10:00");
    EXPECT_EQ(tovu::isoFromDottedDay("31.12.25"), std::nullopt);

    // Huge inputs take one pass and no stack.
    const std::string digits(1000000, '7');
    // A million digits is far past the 16 whole digits allowed, so isPlainDecimal is false; the
    // other three calls must still finish on the same text.
    EXPECT_FALSE(tovu::isPlainDecimal(digits, 16));
    EXPECT_TRUE(tovu::isValidUtf8(digits));
    EXPECT_EQ(tovu::compareDecimalText(digits, digits), 0);
    EXPECT_FALSE(tovu::looksLikeEmail(digits));
}

TEST(Bounds, DecimalFieldsAreCheckedWithoutRecursionAndKeptExact) {
    auto s = Session::demo();
    const std::string me = target("/v1/crm/users/", s.userId);
    struct Case {
        json value;
        int status;
        std::string stored;  // or the message's key word
    };
    // Each value is sent as salary_amount. The two huge texts fail on size and their message must
    // contain 40. The cases past the column's sixteen whole digits name 16, including .995
    // rounding up to seventeen digits. A JSON number 0.1 is accepted and stored as 0.10.
    const std::vector<Case> cases = {
        {std::string(30000, '9'), 400, "40"},                        // too long: no crash, a field message
        {"1." + std::string(30000, '5'), 400, "40"},
        {"12345678901234567", 400, "16"},                            // whole digits beyond the column
        {"9999999999999999.995", 400, "16"},                         // rounds past the column
        {"9999999999999999.99", 200, "9999999999999999.99"},         // the largest value, exactly
        {"1.005", 200, "1.01"},
        {"-0.001", 200, "0.00"},
        {0.1, 200, "0.10"},
        {"1e5", 400, ""},
        {"12,5", 400, ""},
    };
    for (const auto& c : cases) {
        auto r = s.patch(me, {{"salary_amount", c.value}});
        ASSERT_EQ(r.status, c.status) << c.value.dump().substr(0, 40) << ": " << r.body;
        if (c.status == 200) {
            EXPECT_EQ(r.json()["salary_amount"], c.stored);
            EXPECT_EQ(s.get(me).json()["salary_amount"], c.stored);
        } else {
            // A refusal maps the field name to an array of messages; the first one is searched for
            // the key word, and an empty key word matches any message.
            ASSERT_TRUE(r.json()["salary_amount"].is_array()) << r.body;
            EXPECT_NE(r.json()["salary_amount"][0].get<std::string>().find(c.stored), std::string::npos) << r.body;
        }
    }
    // The service still answers.
    EXPECT_EQ(s.get("/v1/auth/profile/").status, 200);
}

TEST(Bounds, DecimalFiltersCompareAsNumbers) {
    auto s = Session::demo();
    // These values would be misordered by a text or double comparison. As text, 20000 sorts before
    // 6500. The two largest differ only in the last cent, which a double near 1e16 cannot hold.
    const std::vector<std::string> salaries = {"6500", "20000", "100.00", "0.30", "9999999999999999.98",
                                               "9999999999999999.99", "-15"};
    for (size_t i = 0; i < salaries.size(); ++i) {
        // Each email embeds the index and the tenant id, so the addresses differ per user and per
        // demo tenant.
        auto r = s.post("/v1/crm/users/", {{"email", "pay" + std::to_string(i) + "." + std::to_string(s.tenantId) + "@example.com"},
                                           {"first_name", "Зарплата"},
                                           {"password", "password-123"},
                                           {"salary_amount", salaries[i]}});
        ASSERT_EQ(r.status, 201) << r.body;
    }
    // found gathers the stored salaries matched by a filter, and keeps only users with the marker
    // first name created here, so the demo tenant's other users do not enter the sets.
    auto found = [&](const std::string& query) {
        std::set<std::string> out;
        auto r = s.get("/v1/crm/users/?page=1&pageSize=100&" + query);
        EXPECT_EQ(r.status, 200) << query << ": " << r.body;
        const json page = r.json();
        for (const auto& u : page["results"])
            if (u["salary_amount"].is_string() && u["first_name"] == "Зарплата") out.insert(u["salary_amount"]);
        return out;
    };
    using Set = std::set<std::string>;
    struct Case {
        std::string query;
        Set expected;
    };
    // Matches come back with two decimals. Both 100 and 100.000 find 100.00. A bound above the
    // column's largest value matches nothing rather than failing.
    const std::vector<Case> cases = {
        {"salary_amount__gt=20000", {"9999999999999999.98", "9999999999999999.99"}},
        {"salary_amount__gte=20000", {"20000.00", "9999999999999999.98", "9999999999999999.99"}},
        {"salary_amount__lt=6500", {"100.00", "0.30", "-15.00"}},
        {"salary_amount=100", {"100.00"}},
        {"salary_amount=100.000", {"100.00"}},
        {"salary_amount__lte=0.3", {"0.30", "-15.00"}},
        {"salary_amount__in=100,6500.0,-15", {"100.00", "6500.00", "-15.00"}},
        {"salary_amount__gt=9999999999999999.98", {"9999999999999999.99"}},
        {"salary_amount__gt=99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.query), c.expected) << c.query;
    // Filters refuse exponents, hex, nan, inf and an encoded plus sign, although
    // compareDecimalText itself accepts exponents. A 5000-digit bound is refused too, unlike the
    // 20-digit bound above.
    for (const char* bad : {"salary_amount__gt=1e3", "salary_amount=0x10", "salary_amount=nan", "salary_amount=inf",
                            "salary_amount__gt=%2B5"})
        EXPECT_EQ(s.get(std::string("/v1/crm/users/?") + bad).status, 400) << bad;
    const std::string longValue = "salary_amount__gt=" + std::string(5000, '9');
    EXPECT_EQ(s.get("/v1/crm/users/?" + longValue).status, 400);
}

TEST(Bounds, TextThatIsNotUtf8IsRefused) {
    auto s = Session::demo();
    const auto port = TestService::instance().port();
    struct Case {
        std::string method, target, body;
    };
    // Every request carries bytes that are not valid UTF-8, or a NUL, in a path segment, a query
    // name or value, or a JSON string, or it carries a whole number out of 64-bit range. Each one
    // must get a 400 whose body is a JSON object.
    const std::vector<Case> cases = {
        {"PATCH", "/v1/crm/settings/tables/%FF/", R"({"columns":[]})"},
        {"GET", "/v1/crm/users/?search=%FF", ""},
        {"GET", "/v1/crm/users/?first_name=%C3", ""},
        {"GET", "/v1/crm/users/?%FF=1", ""},
        {"GET", "/v1/crm/users/?search=a%00b", ""},
        {"GET", "/v1/crm/requests/?search=%ED%A0%80", ""},
        {"PATCH", target("/v1/crm/users/", s.userId), "{\"first_name\":\"\xff\xfe\"}"},
        {"PATCH", target("/v1/crm/users/", s.userId), R"({"first_name":"a\u0000b"})"},
        // Not text, but as unstorable: a whole number beyond 64 bits.
        {"POST", "/v1/crm/categories/", R"({"name":"x","parent":9223372036854775808})"},
        {"PATCH", target("/v1/crm/users/", s.userId), R"({"group":[18446744073709551615]})"},
    };
    for (const auto& c : cases) {
        auto r = sendRequest(port, c.method, c.target, c.body, s.access, s.tenantId);
        EXPECT_EQ(r.status, 400) << c.method << " " << c.target << ": " << r.body;
        EXPECT_TRUE(r.json().is_object()) << r.body;
    }
    // The NUL cases must not have reached the stored first name.
    EXPECT_EQ(s.get(target("/v1/crm/users/", s.userId)).json()["first_name"].get<std::string>().find('\0'),
              std::string::npos);
    // Form data is text too (a file's bytes are not).
    std::string form = "--XyZ\r\nContent-Disposition: form-data; name=\"first_name\"\r\n\r\n\xff\r\n--XyZ--\r\n";
    // Sent through s.http.send with explicit headers because the body is raw multipart text, not
    // JSON; the bad byte in the field value must be refused.
    auto multipart = s.http.send("PATCH", target("/v1/crm/users/", s.userId), form,
                                 {{"Authorization", "Bearer " + s.access},
                                  {"X-Tenant-Id", std::to_string(s.tenantId)},
                                  {"Content-Type", "multipart/form-data; boundary=XyZ"}});
    EXPECT_EQ(multipart.status, 400) << multipart.body;
}

TEST(Bounds, TheAccessLogNeverThrows) {
    // A one-route router echoes the path parameter. The middleware only calls next and the access
    // check does nothing, so only routing and the access log shape the answer.
    tovu::http::Router router;
    router.add("GET", "/echo/{name}/", tovu::http::Access::Public,
               [](tovu::http::Request& r) { return tovu::http::Response::json({{"name", r.param("name")}}); });
    tovu::http::DispatcherOptions options;
    options.accessLog = true;
    tovu::http::Dispatcher dispatcher(
        router, options, [](tovu::http::Request&, const std::function<void()>& next) { next(); },
        [](tovu::http::Request&, tovu::http::Access) {});
    // Invalid bytes in a matched parameter, and in a path no route matches, must both give 400
    // without logging throwing; the clean path proves the route itself works.
    for (const std::string path : {"/echo/\xff/", "/\xc3/", "/echo/ok/"}) {
        tovu::http::Request req;
        req.method = "GET";
        req.path = path;
        req.remoteAddress = "10.0.0.1";
        tovu::http::Response res;
        EXPECT_NO_THROW(res = dispatcher.handle(req)) << path;
        EXPECT_EQ(res.status, path == "/echo/ok/" ? 200 : 400) << path;
    }
}

TEST(Bounds, SearchUsesAtMostTenWords) {
    std::string many;
    // A thousand words are built with doubled spaces between them; searchWords keeps the first ten
    // in order, w0 to w9, and text of only spaces gives none.
    for (int i = 0; i < 1000; ++i) many += "w" + std::to_string(i) + "  ";
    auto words = tovu::resources::searchWords(many);
    ASSERT_EQ(words.size(), 10u);
    EXPECT_EQ(words.front(), "w0");
    EXPECT_EQ(words.back(), "w9");
    EXPECT_TRUE(tovu::resources::searchWords("   ").empty());

    auto s = Session::demo();
    std::string query;
    // Each a+ decodes to a one-letter word and a space, so every list gets a thousand-word search
    // and must still answer 200.
    for (int i = 0; i < 1000; ++i) query += "a+";
    for (const char* list : {"/v1/crm/users/", "/v1/crm/requests/", "/v1/crm/clients/", "/v1/crm/inventories/"}) {
        auto r = s.get(std::string(list) + "?search=" + query);
        EXPECT_EQ(r.status, 200) << list << ": " << r.body.substr(0, 200);
    }
    // Words past the tenth do not narrow the list.
    auto all = s.get("/v1/crm/users/?search=" + query).json();
    auto some = s.get("/v1/crm/users/?search=" + query + "zzzz-no-such-word").json();
    // The added word matches no record, so equal counts show that it was ignored.
    EXPECT_EQ(all["count"], some["count"]);
}

TEST(Bounds, DaysOutsideTheSupportedYearsAre400) {
    auto s = Session::demo();
    struct Case {
        std::string query;
        int status;
    };
    // Days from 1900 to 2999 are accepted; 0001-01-01, 9999-12-31 and 1899-12-31 give 400, both as
    // a start_at and end_at pair and as date filters.
    const std::vector<Case> cases = {
        {"/v1/crm/requests/?start_at=0001-01-01&end_at=9999-12-31", 400},
        {"/v1/crm/requests/?created_at__date__gte=0001-01-01", 400},
        {"/v1/crm/requests/?created_at__gte=9999-12-31T23:59:59", 400},
        {"/v1/crm/users/?date_joined__date=1899-12-31", 400},
        {"/v1/crm/requests/?start_at=1900-01-01&end_at=2999-12-31", 200},
        {"/v1/crm/requests/?created_at__date__gte=1900-01-01&created_at__date__lte=2999-12-31", 200},
    };
    for (const auto& c : cases) {
        auto r = s.get(c.query);
        EXPECT_EQ(r.status, c.status) << c.query << ": " << r.body.substr(0, 300);
    }
    // Day fields of records too.
    auto me = target("/v1/crm/users/", s.userId);
    auto mine = s.get(me).json();
    // Only day fields the user record actually returns are tried, whichever of the two names it
    // uses.
    for (const auto& [name, value] : mine.items()) {
        if (name != "birth_date" && name != "birthday") continue;
        EXPECT_EQ(s.patch(me, {{name, "0001-01-01"}}).status, 400) << name;
        EXPECT_EQ(s.patch(me, {{name, "1950-05-01"}}).status, 200) << name;
    }
}

TEST(Bounds, MalformedHttpGetsAJsonAnswer) {
    const auto port = TestService::instance().port();
    struct Case {
        std::string name, bytes;
        int status;
        std::string code;
    };
    // Each case is raw bytes the HTTP parser must refuse. The answer must carry the status, the
    // code field in a JSON body, a string detail, and Connection: close.
    const std::string host = "Host: 127.0.0.1\r\n";
    const std::vector<Case> cases = {
        {"header over 8 KB", "GET /v1/auth/profile/ HTTP/1.1\r\n" + host + "X-Long: " + std::string(9000, 'a') + "\r\n\r\n",
         431, "headers_too_large"},
        {"two lengths", "POST /v1/auth/login/ HTTP/1.1\r\n" + host + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x",
         400, "malformed_request"},
        {"bad chunk", "POST /v1/auth/login/ HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n",
         400, "malformed_request"},
        {"space in path", "GET /v1/auth/ profile/ HTTP/1.1\r\n" + host + "\r\n", 400, "malformed_request"},
        {"bad length", "POST /v1/auth/login/ HTTP/1.1\r\n" + host + "Content-Length: x\r\n\r\n", 400, "malformed_request"},
        {"declared body over the limit", "POST /v1/tenant/logo/ HTTP/1.1\r\n" + host + "Content-Length: 104857600\r\n\r\n" +
         std::string(1000, 'x'), 413, "payload_too_large"},
    };
    for (const auto& c : cases) {
        auto r = sendRaw(port, c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.json()["code"], c.code) << c.name << ": " << r.body;
        EXPECT_TRUE(r.json()["detail"].is_string()) << c.name;
        EXPECT_EQ(r.header("connection"), "close") << c.name;
    }
    // A normal request afterwards still gets the usual 401, so the service keeps answering after
    // the broken connections.
    EXPECT_EQ(TestService::instance().client().send("GET", "/v1/auth/profile/").status, 401);
}
