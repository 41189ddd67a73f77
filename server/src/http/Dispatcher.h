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

    // `identify` checks the caller's token without the database and sets the
    // user the request is throttled as; `authenticate` then loads the caller
    // on the request's connection. Refused and throttled requests never wait
    // for a connection.
    Dispatcher(Router& router, DispatcherOptions options, ConnectionScope scope, Authenticate authenticate,
               Authenticate identify = {});

    Response handle(Request& req);
    // The quick answer when the service has more requests waiting than it can
    // serve soon: 503 with Retry-After, without touching the database.
    Response overloaded(Request& req);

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
    Response busy(Request& req, const std::string& why) const;
    Response unavailable(Request& req) const;
    Response internal(Request& req, const std::exception& e) const;
    void addCors(const Request& req, Response& res) const;
    bool originAllowed(const std::string& origin) const;
    void log(const Request& req, const Response& res, double ms) const;

    Router& router_;
    DispatcherOptions options_;
    ConnectionScope scope_;
    Authenticate authenticate_;
    Authenticate identify_;
    RateLimiter limiter_;
};

}  // namespace tovu::http
