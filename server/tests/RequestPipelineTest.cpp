// How requests reach the database: handlers off the I/O threads with a
// bounded queue, a busy database answered 503, and no connection taken for
// requests refused before their work.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "db/Connection.h"
#include "http/ApiError.h"
#include "http/Dispatcher.h"
#include "http/HttpServer.h"
#include "support/HttpClient.h"

using namespace tovu;
using namespace tovu::test;

namespace {

// A service with its own routes, one I/O thread and one worker.
struct Pipeline {
    // Declared before dispatcher, which is built from it; routes are added after construction but
    // before start.
    http::Router router;
    // Counted by the first hook, which runs around the handler's work; the third test shows it is
    // not reached for requests refused earlier.
    std::atomic<int> connectionsTaken{0};
    std::unique_ptr<http::Dispatcher> dispatcher;
    std::unique_ptr<http::HttpServer> server;
    unsigned short port = 0;

    explicit Pipeline(size_t maxPending) {
        http::DispatcherOptions options;
        options.accessLog = false;
        // Two anonymous requests a minute; the third test's fourth call is refused with 429 by
        // this limit.
        options.rates["anon"] = http::Rate::parse("2/min");
        dispatcher = std::make_unique<http::Dispatcher>(
            router, options,
            [this](http::Request&, const std::function<void()>& next) {
                ++connectionsTaken;
                next();
            },
            [](http::Request& req, http::Access access) {
                // Refuses any non-public route whose caller is not signed in.
                if (access != http::Access::Public && !req.caller.signedIn())
                    throw http::ApiError(401, http::Text{"not_authenticated", {}}, "not_authenticated");
            },
            [](http::Request& req, http::Access access) {
                if (access == http::Access::Public) return;
                // Any Authorization header is accepted here; its presence alone signs the caller
                // in, as user 7.
                if (!req.header("authorization"))
                    throw http::ApiError(401, http::Text{"not_authenticated", {}}, "not_authenticated");
                req.caller.userId = 7;
            });
        server = std::make_unique<http::HttpServer>(*dispatcher, 1, 1, maxPending);
    }
    void start() {
        // Port 0 lets the system pick a free port, which listen returns for the client.
        port = server->listen("127.0.0.1", 0);
        server->start();
    }
    // Stopping and waiting first lets the server threads end before dispatcher and router,
    // destroyed after this body, go away.
    ~Pipeline() {
        server->stop();
        server->wait();
    }
};

}  // namespace

TEST(RequestPipeline, AFullQueueIsAnsweredAtOnceWhileHandlersWaitOnTheirWorkers) {
    Pipeline p(1);
    std::promise<void> release;
    // Shared so the handler can wait on it while the test keeps the promise to release it.
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    p.router.add("GET", "/slow/", http::Access::Public, [&](http::Request&) {
        // Tells the test the only worker is now held; a second /slow/ call would set this promise
        // twice, so the test calls it once.
        entered.set_value();
        released.wait();
        return http::Response::json({{"ok", true}});
    });
    p.router.add("GET", "/fast/", http::Access::Public, [](http::Request&) { return http::Response::json({{"ok", true}}); });
    p.start();
    HttpClient http(p.port);
    auto slow = std::async(std::launch::async, [&] { return http.send("GET", "/slow/"); });
    // Without this wait, /fast/ could reach the worker before /slow/ and would not be refused.
    entered.get_future().wait();
    // The only worker is taken and nothing more may wait: refused at once,
    // by the I/O thread the slow handler does not hold.
    auto refused = http.send("GET", "/fast/");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.header("retry-after"), "1");
    EXPECT_EQ(refused.json()["code"], "service_busy");
    // Once released, the slow request completes with 200 and the worker serves /fast/ again.
    release.set_value();
    EXPECT_EQ(slow.get().status, 200);
    EXPECT_EQ(http.send("GET", "/fast/").status, 200);
}

TEST(RequestPipeline, FailuresOfTheDatabaseAreAnsweredByKind) {
    Pipeline p(8);
    p.router.add("GET", "/busy/", http::Access::Public, [](http::Request&) -> http::Response {
        throw db::DbError("database is locked", db::DbError::Kind::Busy);
    });
    p.router.add("GET", "/broken/", http::Access::Public, [](http::Request&) -> http::Response {
        throw db::DbError("no such column", db::DbError::Kind::Other);
    });
    p.start();
    HttpClient http(p.port);
    struct Case {
        const char* path;
        int status;
        const char* code;
        const char* retryAfter;
    };
    // A busy database gives 503 with retry-after 1, and any other database failure gives 500 with
    // no retry-after, read back as an empty string.
    for (const auto& c : {Case{"/busy/", 503, "service_busy", "1"}, Case{"/broken/", 500, "server_error", ""}}) {
        SCOPED_TRACE(c.path);
        auto r = http.send("GET", c.path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.json()["code"], c.code);
        EXPECT_EQ(r.header("retry-after"), c.retryAfter);
    }
}

TEST(RequestPipeline, RequestsRefusedBeforeTheirWorkTakeNoConnection) {
    Pipeline p(8);
    p.router.add("GET", "/private/", http::Access::User, [](http::Request&) { return http::Response::json({}); });
    p.router.add("GET", "/open/", http::Access::Public, [](http::Request&) { return http::Response::json({}); });
    p.start();
    HttpClient http(p.port);
    struct Case {
        const char* path;
        bool token;
        int status;
        int connections;  // taken so far
    };
    // The cases share the counter and the rate limit, so their order matters. The first 401 did
    // not use up an anonymous request: two open calls still pass before the 429.
    const Case cases[] = {
        {"/private/", false, 401, 0},  // no token: refused without the database
        {"/open/", false, 200, 1},
        {"/open/", false, 200, 2},
        {"/open/", false, 429, 2},     // over the anonymous limit
        {"/private/", true, 200, 3},   // a token: its own limit, then the work
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.token ? " with a token" : ""));
        // The header value is never examined, so "Bearer t" serves as any token.
        auto r = http.send("GET", c.path, "", c.token ? std::map<std::string, std::string>{{"Authorization", "Bearer t"}}
                                                      : std::map<std::string, std::string>{});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(p.connectionsTaken.load(), c.connections);
    }
}
