#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovu::db {
class Connection;
}

namespace tovu::http {

// Who is calling and for which tenant; filled in by the authentication and
// tenant steps before a handler runs.
struct Caller {
    long long userId = 0;
    bool isSupport = false;
    nlohmann::json user;  // the users row
    long long tenantId = 0;
    bool member = false;  // has an active membership in tenantId
    bool isSuperuser = false;
    bool isStaff = false;
    bool isSublease = false;
    long long groupId = 0;
    std::shared_ptr<const std::set<std::string>> permissions;  // codenames of the role

    bool signedIn() const { return userId != 0; }
    // Superusers of the tenant hold every permission.
    bool can(const std::string& codename) const {
        return isSuperuser || codename.empty() || (permissions && permissions->count(codename) > 0);
    }
};

struct Request {
    std::string method;  // upper case
    std::string path;    // decoded, without the query
    std::string rawQuery;
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
    std::unordered_map<std::string, std::string> headers;    // lower-case names
    std::string body;
    std::string remoteAddress;
    std::map<std::string, std::string> params;  // path parameters of the matched route
    std::string route;                          // the matched route pattern
    std::string language = "ru";
    std::string publicBase;  // "http://host:port", for absolute links
    Caller caller;
    db::Connection* db = nullptr;  // the connection leased for this request

    const std::string* header(const std::string& lowerName) const;
    // Last value of a query parameter, or nullptr.
    const std::string* queryValue(const std::string& name) const;
    bool hasQuery(const std::string& name) const { return queryValue(name) != nullptr; }
    // The body as a JSON object (empty body: empty object); 400 when malformed.
    nlohmann::json jsonBody() const;
    const std::string& param(const std::string& name) const;
    // An integer path parameter; 404 when it is not one.
    long long idParam(const std::string& name = "id") const;
    db::Connection& conn() const;
};

}  // namespace tovu::http
