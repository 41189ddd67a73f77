/*
 * Starts one in-process instance of the service for the whole test run and gives tests signed-in
 * sessions on it. The TestService singleton picks the database from TOVU_TEST_DB, configures the
 * app, adds test-only streaming routes and starts it on a free loopback port. On destruction it
 * stops the app and removes the database and scratch directories. Session logs in over HTTP and
 * sends each later request with its bearer token and, unless told otherwise, its tenant id.
 */
#include "support/TestService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "common/Random.h"
#include "db/Database.h"
#include "http/EventStream.h"
#include "http/Router.h"

#include <chrono>
#include <thread>

namespace tovu::test {

namespace {

// Routes that exercise the streaming parts of the HTTP layer.
class Echo : public http::WebSocketHandler {
public:
    explicit Echo(std::shared_ptr<http::WebSocketPeer> peer) : peer_(std::move(peer)) {}
    // Answers every text message with that message prefixed by "echo: ", which webSocketEcho reads
    // back.
    void onMessage(const std::string& text) override { peer_->send("echo: " + text); }

private:
    std::shared_ptr<http::WebSocketPeer> peer_;
};

void addTestRoutes(http::Router& router) {
    router.add("GET", "/test/events/", http::Access::Public, [](http::Request&) {
        http::Response r;
        r.events = std::make_shared<http::EventStream>();
        // The handler returns at once. A detached thread sends three tick events 20 ms apart and
        // then closes the stream, so clients see data arrive after the response has started.
        std::thread([events = r.events] {
            for (int i = 1; i <= 3; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                events->send("tick", std::to_string(i));
            }
            events->close();
        }).detach();
        return r;
    });
    router.addWebSocket("/test/ws/", http::Access::Public,
                        [](http::Request&, std::shared_ptr<http::WebSocketPeer> peer) {
                            return std::make_shared<Echo>(std::move(peer));
                        });
}

}  // namespace

TestService& TestService::instance() {
    // A function-local static: built on first use and destroyed at program exit.
    static TestService service;
    return service;
}

TestService::TestService() {
    const char* env = std::getenv("TOVU_TEST_DB");
    // An unset or empty variable selects SQLite.
    std::string target = env && *env ? env : "sqlite";
    if (target.rfind("postgres", 0) == 0) {
        // A fresh database on the given server for this run.
        std::string name = "tovu_test_" + std::to_string(getpid()) + "_" + randomDigits(6);
        auto server = db::Database::open(target);
        server->connect()->execScript("CREATE DATABASE " + name);
        auto slash = target.rfind('/');
        dbUrl_ = target.substr(0, slash + 1) + name;
        serverUrl_ = target;
    } else {
        auto dir = std::filesystem::temp_directory_path() / ("tovu-test-" + std::to_string(getpid()));
        // Clears anything left by an earlier process with the same pid before the database file is
        // created.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dbUrl_ = "sqlite:" + (dir / "tovu.db").string();
        scratchDir_ = dir.string();
    }
    mediaDir_ = (std::filesystem::temp_directory_path() / ("tovu-test-media-" + std::to_string(getpid()))).string();
    app::Config config;
    config.mediaDir = mediaDir_;
    config.command = "serve";
    config.host = "127.0.0.1";
    // Port 0 lets start pick a free port, which start then returns.
    config.port = 0;
    config.dbUrl = dbUrl_;
    config.threads = 4;
    config.accessLog = false;
    // Generous limits: the throttling tests use their own scope.
    config.throttleUser = "100000/min";
    config.throttleAnon = "100000/min";
    config.throttleAuth = "100000/min";
    app_ = std::make_unique<app::App>(config);
    app_->prepare();
    // Test routes are added after prepare and before start, so they exist before any request
    // arrives.
    addTestRoutes(app_->router());
    port_ = app_->start();
}

TestService::~TestService() {
    // The app is reset first, so nothing is still using the database or the media directory when
    // they are removed.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(mediaDir_, ec);
    if (!scratchDir_.empty()) std::filesystem::remove_all(scratchDir_, ec);
    if (!serverUrl_.empty()) try {
            db::Database::open(serverUrl_)->connect()->execScript("DROP DATABASE IF EXISTS " +
                                                                  dbUrl_.substr(dbUrl_.rfind('/') + 1));
        } catch (...) {
        }
}

std::unique_ptr<db::Connection> TestService::connect() { return app_->database().connect(); }

bool TestService::postgres() const { return dbUrl_.rfind("postgres", 0) == 0; }

Session Session::login(const std::string& email, const std::string& password) {
    auto& svc = TestService::instance();
    Session s{email, password, "", "", 0, 0, svc.client()};
    auto r = s.http.send("POST", "/v1/auth/login/", nlohmann::json{{"username", email}, {"password", password}}.dump());
    if (r.status != 200) throw std::runtime_error("login failed: " + r.body);
    auto j = r.json();
    s.access = j["access"];
    s.refresh = j["refresh"];
    s.tenantId = j.value("tenant_id", 0LL);
    // Tenant 0 sends the profile request without an X-Tenant-Id header.
    auto profile = s.get("/v1/auth/profile/", 0).json();
    s.userId = profile["id"];
    return s;
}

Session Session::demo() {
    auto demo = TestService::instance().app().createDemo();
    return login(demo["email"], demo["password"]);
}

Reply Session::send(const std::string& method, const std::string& target, const std::string& body,
                    long long tenant) const {
    std::map<std::string, std::string> headers{{"Authorization", "Bearer " + access}};
    // A negative tenant means the session's own tenant. A resolved 0 sends no X-Tenant-Id header,
    // and a positive value targets that tenant.
    long long t = tenant < 0 ? tenantId : tenant;
    if (t > 0) headers["X-Tenant-Id"] = std::to_string(t);
    return http.send(method, target, body, headers);
}

Reply Session::get(const std::string& target, long long tenant) const { return send("GET", target, "", tenant); }
Reply Session::post(const std::string& target, const nlohmann::json& body, long long tenant) const {
    return send("POST", target, body.dump(), tenant);
}
Reply Session::patch(const std::string& target, const nlohmann::json& body, long long tenant) const {
    return send("PATCH", target, body.dump(), tenant);
}
Reply Session::del(const std::string& target, long long tenant) const { return send("DELETE", target, "", tenant); }

}  // namespace tovu::test
