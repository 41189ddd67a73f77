#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "http/Request.h"
#include "http/Response.h"
#include "http/WebSocket.h"

namespace tovu::http {

enum class Access {
    Public,  // anyone
    User,    // a valid access token; a tenant is used when one is named
    Tenant,  // a valid access token and a tenant the caller may act for
};

using Handler = std::function<Response(Request&)>;

struct Route {
    std::string method;
    std::string pattern;  // "/v1/crm/users/{id}/"
    Access access = Access::Tenant;
    std::string throttleScope;  // empty: the general limit of the caller
    Handler handler;
    WebSocketFactory webSocket;  // set for WebSocket routes (method GET)
    std::vector<std::string> segments;
    int literals = 0;
};

// Routes by method and path; "{name}" matches one path segment. A literal
// segment wins over a parameter ("/users/attach/" before "/users/{id}/").
class Router {
public:
    Route& add(const std::string& method, const std::string& pattern, Access access, Handler handler,
               const std::string& throttleScope = {});
    Route& addWebSocket(const std::string& pattern, Access access, WebSocketFactory factory);
    struct Match {
        const Route* route = nullptr;
        bool pathExists = false;  // another method serves this path
        std::vector<std::string> allowed;
    };
    Match match(const std::string& method, const std::string& path, std::map<std::string, std::string>& params) const;
    // Every route added, in no particular order (the fuzz suite walks them all).
    std::vector<const Route*> routes() const;

private:
    std::map<size_t, std::deque<Route>> bySegments_;  // deque: add() hands out references
};

}  // namespace tovu::http
