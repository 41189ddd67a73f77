#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "db/Connection.h"
#include "support/HttpClient.h"

namespace tovu::app {
class App;
}
namespace tovu::db {
class Connection;
}

namespace tovu::test {

// The service under test, shared by all tests of a run: started in-process on
// a free port over the database named by TOVU_TEST_DB ("sqlite" for a fresh
// file, or a postgresql:// URL of a server where a fresh database is made).
class TestService {
public:
    static TestService& instance();
    HttpClient client() const { return HttpClient(port_); }
    unsigned short port() const { return port_; }
    app::App& app() { return *app_; }
    const std::string& dbUrl() const { return dbUrl_; }
    std::unique_ptr<db::Connection> connect();
    bool postgres() const;

private:
    TestService();
    ~TestService();
    std::unique_ptr<app::App> app_;
    std::string dbUrl_;
    std::string mediaDir_;
    std::string scratchDir_;  // SQLite runs
    std::string serverUrl_;   // PostgreSQL runs: where the run's database is dropped again
    unsigned short port_ = 0;
};

// A signed-in demo owner with a tenant of their own.
struct Session {
    std::string email, password, access, refresh;
    long long tenantId = 0;
    long long userId = 0;
    HttpClient http;

    // Creates a new demo tenant and signs its owner in.
    static Session demo();
    Reply get(const std::string& target, long long tenant = -1) const;
    Reply post(const std::string& target, const nlohmann::json& body, long long tenant = -1) const;
    Reply patch(const std::string& target, const nlohmann::json& body, long long tenant = -1) const;
    Reply del(const std::string& target, long long tenant = -1) const;
    Reply send(const std::string& method, const std::string& target, const std::string& body,
               long long tenant) const;
    // Signs in another account (same client).
    static Session login(const std::string& email, const std::string& password);
};

}  // namespace tovu::test
