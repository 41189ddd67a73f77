#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "http/ApiError.h"
#include "http/RateLimiter.h"
#include "http/Router.h"

namespace tovu::http {

struct DispatcherOptions {
    std::vector<std::string> allowedOrigins;  // "*" allows any
    std::map<std::string, Rate> rates;        // "anon", "user" and named route scopes
    bool accessLog = true;
    std::string publicUrl;  // overrides the Host header in absolute links
};

// The request pipeline around every route: CORS, language, routing, throttling,
// authentication and tenant resolution, error bodies and the access log.
class Dispatcher {
public:
    // Runs `next` with a database connection leased to the request.
    using ConnectionScope = std::function<void(Request&, const std::function<void()>& next)>;
    // Authenticates the caller for the route's access level (throws ApiError).
    using Authenticate = std::function<void(Request&, Access)>;

    Dispatcher(Router& router, DispatcherOptions options, ConnectionScope scope, Authenticate authenticate);

    Response handle(Request& req);

    // For a WebSocket upgrade: the route and an authenticated request, or the
    // refusal to send instead.
    struct Upgrade {
        const Route* route = nullptr;
        Response refusal;
    };
    Upgrade checkUpgrade(Request& req);

    // The JSON error for a message the HTTP layer could not read (malformed, headers or body
    // too large), logged like any answer. `req` holds what was read of it.
    Response refuse(Request& req, const ApiError& error);

    const DispatcherOptions& options() const { return options_; }

private:
    void prepare(Request& req) const;
    void throttle(Request& req, const Route& route);
    Response failure(Request& req, int status, const nlohmann::json& body) const;
    void addCors(const Request& req, Response& res) const;
    bool originAllowed(const std::string& origin) const;
    void log(const Request& req, const Response& res, double ms) const;

    Router& router_;
    DispatcherOptions options_;
    ConnectionScope scope_;
    Authenticate authenticate_;
    RateLimiter limiter_;
};

}  // namespace tovu::http
