// The HTTP layer: CORS, errors, uploads, throttling, server-sent events and WebSocket.
#include <gtest/gtest.h>

#include "http/Dispatcher.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

// Header names are looked up in lowercase. A missing header reads as "", so the unknown origin is
// expected to get no allow-origin header at all.
TEST(Http, PreflightAllowsTheClientHeadersAndExposesRetryAfter) {
    auto http = TestService::instance().client();
    auto r = http.send("OPTIONS", "/v1/crm/settings/", "",
                       {{"Origin", "tovu-app://localhost"}, {"Access-Control-Request-Method", "PATCH"},
                        {"Access-Control-Request-Headers", "authorization,x-tenant-id"}});
    EXPECT_EQ(r.status, 204);
    EXPECT_EQ(r.header("access-control-allow-origin"), "tovu-app://localhost");
    for (const char* h : {"Authorization", "X-Tenant-Id", "Accept-Language"})
        EXPECT_NE(r.header("access-control-allow-headers").find(h), std::string::npos) << h;
    auto get = http.send("GET", "/exists/", "", {{"Origin", "tovu-app://localhost"}});
    // Retry-After must be exposed so the client can read the wait on a 429.
    EXPECT_NE(get.header("access-control-expose-headers").find("retry-after"), std::string::npos);
    auto stranger = http.send("GET", "/exists/", "", {{"Origin", "https://evil.example"}});
    EXPECT_EQ(stranger.header("access-control-allow-origin"), "");
}

TEST(Http, ErrorsAreJsonInTheRequestLanguage) {
    auto http = TestService::instance().client();
    // With no Accept-Language the service answers in its default language.
    auto ru = http.send("GET", "/v1/no/such/path/");
    EXPECT_EQ(ru.status, 404);
    EXPECT_EQ(ru.json()["detail"], "Не найдено.");
    auto en = http.send("GET", "/v1/auth/profile/", "", {{"Accept-Language", "en-US,en;q=0.9"}});
    EXPECT_EQ(en.status, 401);
    EXPECT_EQ(en.json()["detail"], "Authentication credentials were not provided.");
    auto kk = http.send("GET", "/v1/auth/profile/", "", {{"Accept-Language", "kk"}});
    EXPECT_EQ(kk.json()["detail"], "Тіркелгі деректері берілмеді.");
    // An unsupported language ("de") falls back to the same default text.
    auto fallback = http.send("GET", "/v1/auth/profile/", "", {{"Accept-Language", "de"}});
    EXPECT_EQ(fallback.json()["detail"], "Учётные данные не были предоставлены.");
    // A known path with the wrong method gives 405, not 404.
    EXPECT_EQ(http.send("DELETE", "/v1/auth/login/").status, 405);
}

TEST(Http, UploadsOverTheLimitAre413) {
    auto s = Session::demo();
    // Builds a one-part multipart body whose file is exactly size bytes of 'x'.
    auto multipart = [](size_t size) {
        std::string b = "--XyZ\r\nContent-Disposition: form-data; name=\"logo\"; filename=\"a.png\"\r\n"
                        "Content-Type: image/png\r\n\r\n";
        b += std::string(size, 'x');
        b += "\r\n--XyZ--\r\n";
        return b;
    };
    std::map<std::string, std::string> headers{{"Authorization", "Bearer " + s.access},
                                               {"X-Tenant-Id", std::to_string(s.tenantId)},
                                               {"Content-Type", "multipart/form-data; boundary=XyZ"}};
    auto small = s.http.send("POST", "/v1/tenant/logo/", multipart(1000), headers);
    ASSERT_EQ(small.status, 200) << small.body;
    std::string logo = small.json()["logo"];
    // The returned logo URL is cut from "/media/" on, so it is fetched through this client
    // whatever host it names.
    auto file = s.http.send("GET", logo.substr(logo.find("/media/")));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body.size(), 1000u);
    // A file of exactly 26214400 bytes is still accepted and one byte more is refused. The test
    // pins the limit at that boundary.
    auto exact = s.http.send("POST", "/v1/tenant/logo/", multipart(26214400), headers);
    EXPECT_EQ(exact.status, 200);
    auto over = s.http.send("POST", "/v1/tenant/logo/", multipart(26214401), headers);
    EXPECT_EQ(over.status, 413);
    // After the refusal the service still answers.
    EXPECT_EQ(s.get("/v1/auth/profile/").status, 200);
}

TEST(Http, ThrottledRequestsAnswer429WithTheWait) {
    // A router and dispatcher of its own, outside the shared service, so this rate counter starts
    // empty and limits nothing else.
    tovu::http::Router router;
    router.add("GET", "/ping/", tovu::http::Access::Public,
               [](tovu::http::Request&) { return tovu::http::Response::json({{"ok", true}}); });
    tovu::http::DispatcherOptions options;
    options.accessLog = false;
    options.rates["anon"] = tovu::http::Rate::parse("2/min");
    // The middleware only calls next() and the access check accepts every request, so only
    // throttling can refuse.
    tovu::http::Dispatcher dispatcher(
        router, options, [](tovu::http::Request& r, const std::function<void()>& next) { next(); (void)r; },
        [](tovu::http::Request&, tovu::http::Access) {});
    auto call = [&](const std::string& lang) {
        tovu::http::Request req;
        req.method = "GET";
        req.path = "/ping/";
        // Every call comes from the same address, so all of them share the one anonymous counter.
        req.remoteAddress = "10.0.0.1";
        req.headers["accept-language"] = lang;
        return dispatcher.handle(req);
    };
    EXPECT_EQ(call("ru").status, 200);
    EXPECT_EQ(call("ru").status, 200);
    // With 2 per minute, the first two calls pass and every later one gets 429 whatever its
    // language.
    for (const char* lang : {"ru", "en", "kk"}) {
        auto r = call(lang);
        EXPECT_EQ(r.status, 429);
        std::string retry;
        for (auto& [k, v] : r.headers)
            if (k == "Retry-After") retry = v;
        ASSERT_FALSE(retry.empty());
        EXPECT_GE(std::stoi(retry), 1);
        std::string detail = json::parse(r.body)["detail"];
        // The detail text must end with the same number of seconds as the header.
        EXPECT_TRUE(detail.size() >= retry.size() && detail.substr(detail.size() - retry.size()) == retry) << detail;
    }
}

TEST(Http, ServerSentEventsAndWebSocketRoutesWork) {
    auto http = TestService::instance().client();
    // This route and /test/ws/ are excluded from fuzzing by their /test/ prefix.
    auto events = http.send("GET", "/test/events/");
    EXPECT_EQ(events.status, 200);
    EXPECT_EQ(events.header("content-type").rfind("text/event-stream", 0), 0u);
    // The first event is named "tick". The third is matched by its data alone.
    EXPECT_NE(events.body.find("event: tick\ndata: 1\n\n"), std::string::npos);
    EXPECT_NE(events.body.find("data: 3\n\n"), std::string::npos);
    EXPECT_EQ(webSocketEcho(TestService::instance().port(), "/test/ws/", "привет"), "echo: привет");
}
