/*
 * Runs each request through one fixed pipeline. It sets language and public base, checks encoding,
 * answers a CORS preflight or routes, throttles, then authenticates and calls the handler inside a
 * leased database connection. Every failure becomes a JSON body in the request's language; a
 * DbError is split into a retryable 503 or a logged 500. CORS headers and an access-log line are
 * added to whatever answer results. The same preparation, CORS and logging serve WebSocket
 * upgrades, parser refusals and overload answers, while limiter_ carries throttle state across
 * requests.
 */
#include "http/Dispatcher.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "common/InputChecks.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "http/ApiError.h"

namespace tovu::http {
namespace {

// Path and query reach SQL, JSON answers and the log as text: bytes that are not UTF-8, or
// a NUL no database text can hold, are refused before anything reads them (JSON bodies
// are checked by their parser and jsonBody()).
bool isText(const std::string& s) { return isValidUtf8(s) && s.find('\0') == std::string::npos; }

void requireUtf8(const Request& req) {
    // The path and every query name and value must pass; once one fails, valid stays false.
    bool valid = isText(req.path);
    for (const auto& [name, value] : req.query) valid = valid && isText(name) && isText(value);
    if (!valid) throw ApiError(400, Text{"invalid_encoding", {}}, "invalid_encoding");
}

// Text for a log line whatever bytes it holds: invalid UTF-8 is replaced, never thrown.
std::string logText(const nlohmann::json& value) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, so a log line can always
    // be built.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Seconds a client waits before trying a busy service again.
constexpr const char* kRetryAfterBusy = "1";

void logLine(const Request& req, const char* level, const std::string& error) {
    // route and error pass through logText, so they appear as quoted, escaped JSON strings; level
    // is inserted as is.
    std::fprintf(stderr, "{\"level\":\"%s\",\"ts\":\"%s\",\"route\":%s,\"error\":%s}\n", level,
                 nowIso().c_str(), logText(req.route).c_str(), logText(error).c_str());
}

}  // namespace

Dispatcher::Dispatcher(Router& router, DispatcherOptions options, ConnectionScope scope, Authenticate authenticate,
                       Authenticate identify)
    : router_(router),
      options_(std::move(options)),
      scope_(std::move(scope)),
      authenticate_(std::move(authenticate)),
      identify_(std::move(identify)) {}

void Dispatcher::prepare(Request& req) const {
    const auto* lang = req.header("accept-language");
    req.language = i18n::pickLanguage(lang ? *lang : "");
    if (!options_.publicUrl.empty()) req.publicBase = options_.publicUrl;
    else {
        const auto* host = req.header("host");
        const auto* proto = req.header("x-forwarded-proto");
        req.publicBase = (proto && *proto == "https" ? "https://" : "http://") + (host ? *host : "127.0.0.1");
    }
}

Response Dispatcher::handle(Request& req) {
    // The clock starts before prepare, so the logged duration covers the whole pipeline.
    auto started = std::chrono::steady_clock::now();
    prepare(req);
    Response res;
    try {
        requireUtf8(req);
        // Preflights never reach the router. The allow headers are added only for an allowed
        // origin; addCors below adds Allow-Origin.
        if (req.method == "OPTIONS") {
            res = Response::empty(204);
            const auto* origin = req.header("origin");
            if (origin && originAllowed(*origin)) {
                res.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
                res.headers.emplace_back("Access-Control-Allow-Headers",
                                         "Authorization, Content-Type, X-Tenant-Id, Accept-Language, X-Requested-With");
                res.headers.emplace_back("Access-Control-Max-Age", "86400");
            }
        } else {
            auto match = router_.match(req.method, req.path, req.params);
            if (!match.route) {
                // A path that exists under another method gives 405 rather than 404.
                if (match.pathExists)
                    throw ApiError(405, Text{"method_not_allowed", {req.method}}, "method_not_allowed");
                throw ApiError(404, Text{"not_found", {}}, "not_found");
            }
            const Route& route = *match.route;
            req.route = route.pattern;
            // WebSocket routes are served only through checkUpgrade, so a plain request to one
            // looks like an unknown path.
            if (route.webSocket) throw ApiError(404, Text{"not_found", {}}, "not_found");
            // A route with a named scope is throttled by address before identify_ runs, so
            // flooding it costs no token checks. Other routes are throttled after identify_, so a
            // signed-in caller gets a per-user budget.
            if (!route.throttleScope.empty()) throttle(req, route);
            if (identify_) identify_(req, route.access);
            if (route.throttleScope.empty()) throttle(req, route);
            // Only authentication and the handler need a connection. A throttled or unroutable
            // request throws before scope_ leases one.
            scope_(req, [&] {
                authenticate_(req, route.access);
                res = route.handler(req);
            });
        }
    } catch (const ApiError& e) {
        res = failure(req, e.status(), e.body(req.language));
        // Headers attached with ApiError::header, such as Retry-After on a 429, are copied onto
        // the answer.
        for (const auto& h : e.headers()) res.headers.push_back(h);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type deep in a body that a handler did not check.
        res = failure(req, 400, {{"detail", i18n::translate(req.language, {"malformed_json", {}})}, {"code", "parse_error"}});
    } catch (const db::DbError& e) {
        // A busy database becomes a 503 the client may retry; any other database error is logged
        // and answered 500.
        res = e.busy() ? busy(req, e.what()) : internal(req, e);
    } catch (const std::exception& e) {
        res = internal(req, e);
    }
    // CORS is added to every answer, errors included, so a browser can read error bodies too.
    addCors(req, res);
    if (options_.accessLog) {
        // A failed log write must not replace the response already built.
        try {
            log(req, res, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        } catch (...) {
            // A line that cannot be written is lost; the answer is not.
        }
    }
    return res;
}

Dispatcher::Upgrade Dispatcher::checkUpgrade(Request& req) {
    prepare(req);
    Upgrade up;
    try {
        requireUtf8(req);
        auto match = router_.match(req.method, req.path, req.params);
        // Only a WebSocket route can be upgraded; anything else is refused with 404.
        if (!match.route || !match.route->webSocket) throw ApiError(404, Text{"not_found", {}}, "not_found");
        req.route = match.route->pattern;
        if (identify_) identify_(req, match.route->access);
        // Unlike handle(), an upgrade is always throttled after identify_, whatever the route's
        // scope.
        throttle(req, *match.route);
        // Only authentication runs in the connection scope; the server creates the WebSocket
        // handler later, outside it.
        scope_(req, [&] { authenticate_(req, match.route->access); });
        up.route = match.route;
    } catch (const ApiError& e) {
        up.refusal = failure(req, e.status(), e.body(req.language));
    } catch (const db::DbError& e) {
        up.refusal = e.busy() ? busy(req, e.what()) : failure(req, 500, {{"detail", i18n::translate(req.language, {"internal_error", {}})}});
    } catch (const std::exception&) {
        up.refusal = failure(req, 500, {{"detail", i18n::translate(req.language, {"internal_error", {}})}});
    }
    // Once scope_ has returned, the request handed on for the socket points at no database
    // connection.
    req.db = nullptr;
    addCors(req, up.refusal);
    return up;
}

Response Dispatcher::refuse(Request& req, const ApiError& error) {
    prepare(req);
    Response res = failure(req, error.status(), error.body(req.language));
    addCors(req, res);
    if (options_.accessLog) {
        try {
            log(req, res, 0);
        } catch (...) {
        }
    }
    return res;
}

void Dispatcher::throttle(Request& req, const Route& route) {
    std::string scope = route.throttleScope;
    std::string key;
    if (scope.empty()) {
        scope = req.caller.signedIn() ? "user" : "anon";
        key = req.caller.signedIn() ? "u" + std::to_string(req.caller.userId) : "a" + req.remoteAddress;
    } else {
        key = req.remoteAddress;
    }
    auto it = options_.rates.find(scope);
    // A scope without a configured rate is not limited.
    if (it == options_.rates.end()) return;
    long wait = limiter_.acquire(scope + ":" + key, it->second);
    // A positive wait is put into the message and sent as Retry-After, which clients read as
    // seconds.
    if (wait > 0)
        throw ApiError(429, Text{"throttled", {std::to_string(wait)}}, "throttled")
            .header("Retry-After", std::to_string(wait));
}

Response Dispatcher::failure(Request&, int status, const nlohmann::json& body) const {
    return Response::json(body, status);
}

// A busy database (locks held too long, write conflicts, no free connection)
// is a passing state: the client is told to try again, nothing was saved.
Response Dispatcher::busy(Request& req, const std::string& why) const {
    logLine(req, "warning", why);
    return unavailable(req);
}

Response Dispatcher::unavailable(Request& req) const {
    // The service_busy code plus Retry-After of one second tells clients the failure is temporary.
    auto res = failure(req, 503, {{"detail", i18n::translate(req.language, {"service_unavailable", {}})}, {"code", "service_busy"}});
    res.headers.emplace_back("Retry-After", kRetryAfterBusy);
    return res;
}

Response Dispatcher::internal(Request& req, const std::exception& e) const {
    // The exception text goes only to the log; the client sees a generic translated message.
    logLine(req, "error", e.what());
    return failure(req, 500, {{"detail", i18n::translate(req.language, {"internal_error", {}})}, {"code", "server_error"}});
}

Response Dispatcher::overloaded(Request& req) {
    prepare(req);
    auto res = unavailable(req);
    addCors(req, res);
    if (options_.accessLog) log(req, res, 0);
    return res;
}

bool Dispatcher::originAllowed(const std::string& origin) const {
    // A "*" anywhere in the list admits every origin.
    for (const auto& o : options_.allowedOrigins)
        if (o == "*" || o == origin) return true;
    return false;
}

void Dispatcher::addCors(const Request& req, Response& res) const {
    const auto* origin = req.header("origin");
    if (!origin || !originAllowed(*origin)) return;
    // The request's own origin is echoed rather than "*", because browsers refuse "*" when
    // credentials are allowed.
    res.headers.emplace_back("Access-Control-Allow-Origin", *origin);
    res.headers.emplace_back("Access-Control-Allow-Credentials", "true");
    res.headers.emplace_back("Access-Control-Expose-Headers", "retry-after, content-disposition");
    // Vary: Origin keeps caches from serving one origin's CORS headers to another.
    res.headers.emplace_back("Vary", "Origin");
}

void Dispatcher::log(const Request& req, const Response& res, double ms) const {
    // Path parameters that are secrets (invitation tokens) are masked.
    std::string path = req.path;
    // Only the first occurrence of the token text in the path is masked.
    auto token = req.params.find("token");
    if (token != req.params.end() && !token->second.empty()) {
        auto pos = path.find(token->second);
        if (pos != std::string::npos) path.replace(pos, token->second.size(), "***");
    }
    nlohmann::json line = {{"ts", nowIso()},          {"method", req.method},
                           {"path", path},            {"status", res.status},
                           {"ms", static_cast<double>(static_cast<long>(ms * 100)) / 100},
                           {"ip", req.remoteAddress}};
    // Zero ids, meaning an anonymous caller or no tenant, are left out of the line.
    if (req.caller.userId) line["user"] = req.caller.userId;
    if (req.caller.tenantId) line["tenant"] = req.caller.tenantId;
    std::string text = logText(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace tovu::http
