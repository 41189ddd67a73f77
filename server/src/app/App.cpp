/*
 * Assembles the HTTP service. prepare() opens the database, applies the embedded migrations, loads
 * permissions and obtains the token and media signing keys. It then builds the services shared by
 * the route modules, registers every module's routes and creates the request dispatcher. start()
 * prepares, builds the server, binds, starts serving and launches two database jobs that run every
 * 60 seconds. The prepared flag lets start(), createDemo() and database() each call prepare()
 * while only the first call does the work.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/Services.h"
#include "attachments/AttachmentRoutes.h"
#include "auth/AuthRoutes.h"
#include "auth/Authenticator.h"
#include "auth/Outbox.h"
#include "auth/TokenService.h"
#include "catalog/CatalogRoutes.h"
#include "clients/ClientRoutes.h"
#include "common/Random.h"
#include "common/SecretBox.h"
#include "common/Time.h"
#include "db/ConnectionPool.h"
#include "db/Database.h"
#include "db/Migrator.h"
#include "demo/DemoSeeder.h"
#include "http/Dispatcher.h"
#include "http/HttpServer.h"
#include "media/LocalObjectStore.h"
#include "media/MediaRoutes.h"
#include "media/MediaStore.h"
#include "orders/ExceedJob.h"
#include "orders/PenaltyJob.h"
#include "orders/PeriodicJob.h"
#include "orders/OrderRoutes.h"
#include "resources/ResourceEngine.h"
#include "settings/SettingsRoutes.h"
#include "stocktaking/StocktakingRoutes.h"
#include "tenants/TenantRoutes.h"
#include "users/PermissionCatalog.h"
#include "users/UserRoutes.h"

namespace tovu::app {

// Members are destroyed in reverse order of declaration, so the jobs go before the server and
// dispatcher, and those go before the pool and database they use.
struct App::Impl {
    Config config;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::ConnectionPool> pool;
    users::PermissionCatalog permissions;
    std::unique_ptr<auth::TokenService> tokens;
    std::unique_ptr<auth::Authenticator> authenticator;
    std::unique_ptr<auth::Outbox> outbox;
    std::unique_ptr<media::MediaStore> media;
    std::unique_ptr<resources::ResourceEngine> engine;
    std::unique_ptr<Services> services;
    http::Router router;
    std::unique_ptr<http::Dispatcher> dispatcher;
    std::unique_ptr<http::HttpServer> server;
    std::unique_ptr<orders::ExceedJob> exceedJob;  // stopped first: it uses the database
    std::unique_ptr<orders::PeriodicJob> penaltyJob;
    bool prepared = false;

    // Requests that may wait per worker before new ones are refused as busy.
    static constexpr size_t kPendingPerWorker = 16;

    // A positive configured count wins; otherwise it is twice the hardware threads, at least 4.
    // For example, 8 hardware threads give 16, and an unknown count (0) gives 4.
    int threads() const {
        if (config.threads > 0) return config.threads;
        int hw = static_cast<int>(std::thread::hardware_concurrency());
        return std::max(4, hw * 2);
    }

    // A signing key: from the settings, else generated once and kept in the database.
    static std::string signingKey(db::Connection& conn, const std::string& configured, const std::string& name) {
        // A non-empty configured key is used as is and is never stored.
        if (!configured.empty()) return configured;
        auto r = conn.query("SELECT value FROM service_secrets WHERE name = ?", {name});
        if (!r.empty()) return db::asText(r.scalar());
        // If another process inserts the same name first, ON CONFLICT leaves that row in place.
        // The re-read then returns the value that won, so every process ends up with one key.
        conn.query("INSERT INTO service_secrets (name, value) VALUES (?, ?) ON CONFLICT (name) DO NOTHING",
                   {name, randomToken(48)});
        return db::asText(conn.query("SELECT value FROM service_secrets WHERE name = ?", {name}).scalar());
    }
};

App::App(Config config) : impl_(std::make_unique<Impl>()) { impl_->config = std::move(config); }

// Stops the server and waits for it inside the destructor body, before Impl's members, such as the
// dispatcher and pool that requests use, are destroyed.
App::~App() {
    if (impl_->server) {
        impl_->server->stop();
        impl_->server->wait();
    }
}

void App::prepare() {
    auto& m = *impl_;
    if (m.prepared) return;
    setServiceZoneOffset(m.config.zoneOffsetMinutes);
    m.database = db::Database::open(m.config.dbUrl);
    // Two more connections than worker threads.
    m.pool = std::make_unique<db::ConnectionPool>(*m.database, static_cast<size_t>(m.threads() + 2));
    std::string key, mediaKey;
    {
        auto conn = m.pool->acquire();
        db::Migrator(*conn).apply(db::embeddedMigrations());
        m.permissions.load(*conn);
        key = Impl::signingKey(*conn, m.config.jwtKey, "jwt_key");
        mediaKey = Impl::signingKey(*conn, m.config.mediaKey, "media_key");
    }
    // The JWT signing key also keys SecretBox.
    SecretBox::setKey(key);
    std::string mediaDir = m.config.mediaDir;
    // Without a configured folder, media goes into "media" under the database's data folder, or
    // under the default data folder when the database reports none.
    if (mediaDir.empty()) {
        std::string folder = m.database->dataFolder();
        mediaDir = (folder.empty() ? Config::defaultDataFolder() : folder) + "/media";
    }
    m.tokens = std::make_unique<auth::TokenService>(key, m.config.accessTtl, m.config.refreshTtl);
    m.authenticator = std::make_unique<auth::Authenticator>(*m.tokens, m.permissions);
    m.outbox = std::make_unique<auth::Outbox>(m.config.devMode);
    m.media = std::make_unique<media::MediaStore>(mediaDir);
    m.media->useObjects(std::make_unique<media::LocalObjectStore>(mediaDir, mediaKey));
    m.engine = std::make_unique<resources::ResourceEngine>(m.media.get());
    m.services = std::make_unique<Services>(
        Services{m.config, *m.tokens, *m.authenticator, *m.outbox, *m.media, *m.engine, m.permissions});

    auth::registerAuthRoutes(m.router, *m.services);
    tenants::registerTenantRoutes(m.router, *m.services);
    settings::registerSettingsRoutes(m.router, *m.services);
    users::registerUserRoutes(m.router, *m.services);
    clients::registerClientRoutes(m.router, *m.services);
    catalog::registerCatalogRoutes(m.router, *m.services);
    orders::registerOrderRoutes(m.router, *m.services);
    media::registerMediaRoutes(m.router, *m.services);
    attachments::registerAttachmentRoutes(m.router, *m.services);
    stocktaking::registerStocktakingRoutes(m.router, *m.services);

    http::DispatcherOptions options;
    options.allowedOrigins = m.config.allowedOrigins;
    options.accessLog = m.config.accessLog;
    options.publicUrl = m.config.publicUrl;
    options.rates["anon"] = http::Rate::parse(m.config.throttleAnon);
    options.rates["user"] = http::Rate::parse(m.config.throttleUser);
    options.rates["auth"] = http::Rate::parse(m.config.throttleAuth);
    // Plain pointers are captured because Impl owns the pool and authenticator and declares them
    // before the dispatcher, which is therefore destroyed first.
    auto* pool = m.pool.get();
    auto* authenticator = m.authenticator.get();
    m.dispatcher = std::make_unique<http::Dispatcher>(
        m.router, options,
        [pool](http::Request& req, const std::function<void()>& next) {
            // The lease is held for the whole request; req.db points into it and is cleared before
            // the lease goes back to the pool.
            auto lease = pool->acquire();
            req.db = &*lease;
            // Reads see one snapshot; a handler that writes opens its own transaction.
            const bool reading = req.method == "GET";
            if (reading) lease->beginRead();
            try {
                next();
            } catch (...) {
                req.db = nullptr;
                // On an exception the read is ended, any error from ending it is swallowed, and
                // the handler's own exception is rethrown.
                if (reading) try { lease->endRead(); } catch (...) {}
                throw;
            }
            req.db = nullptr;
            if (reading) lease->endRead();
        },
        [authenticator](http::Request& req, http::Access access) { (*authenticator)(req, access); },
        [authenticator](http::Request& req, http::Access access) { authenticator->identify(req, access); });
    m.prepared = true;
}

unsigned short App::start() {
    prepare();
    auto& m = *impl_;
    // Database work runs on the workers; the I/O threads only move bytes.
    const int ioThreads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
    // The wait queue is bounded at workers × 16, so 16 workers allow 256 waiting requests.
    m.server = std::make_unique<http::HttpServer>(*m.dispatcher, ioThreads, m.threads(),
                                                  static_cast<size_t>(m.threads()) * Impl::kPendingPerWorker);
    unsigned short port = m.server->listen(m.config.host, m.config.port);
    m.server->start();
    // The jobs are started only after the server is listening.
    m.exceedJob = std::make_unique<orders::ExceedJob>(*m.database, std::chrono::seconds(60));
    m.penaltyJob = std::make_unique<orders::PeriodicJob>(*m.database, std::chrono::seconds(60), "penalty_job",
                                                         [](db::Connection& c, long long now) { orders::PenaltyJob::runOnce(c, now); });
    return port;
}

void App::wait() {
    if (impl_->server) impl_->server->wait();
}

void App::stop() {
    if (impl_->server) impl_->server->stop();
}

nlohmann::json App::createDemo() {
    prepare();
    auto conn = impl_->pool->acquire();
    // Seeds through a pooled connection and uses the configured demo password; the result's shape
    // is declared in App.h.
    return demo::DemoSeeder::create(*conn, impl_->permissions, impl_->config.demoPassword);
}

// Does not call prepare(), so the router is empty until the routes are registered there.
http::Router& App::router() { return impl_->router; }
db::Database& App::database() {
    prepare();
    return *impl_->database;
}
const Config& App::config() const { return impl_->config; }

}  // namespace tovu::app
