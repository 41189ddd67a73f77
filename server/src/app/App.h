#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Config.h"

namespace tovu::db {
class Database;
}
namespace tovu::http {
class Router;
}

namespace tovu::app {

// The service assembled from its parts: database, migrations, modules and HTTP.
class App {
public:
    explicit App(Config config);
    ~App();
    // Opens the database and applies migrations (also done by start()).
    void prepare();
    // Listens and starts serving in the background; returns the bound port.
    unsigned short start();
    void wait();
    void stop();
    // A new demo tenant with its owner: {"email","password","tenant_id"}.
    nlohmann::json createDemo();
    http::Router& router();
    db::Database& database();
    const Config& config() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tovu::app
