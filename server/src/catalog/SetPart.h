#pragma once
#include <functional>
#include <map>
#include <vector>
#include <nlohmann/json.hpp>

#include "http/Request.h"
#include "resources/ResourceDecl.h"

namespace tovu::http {
class Router;
}
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// What the parts of a set (items, tariffs) share: they live under
// `v1/crm/inventories/sets/<set>/`, are read with the set's view right and
// written with its change right.
class SetPart {
public:
    // The set of the route (`{set}`); 404 unless it is the caller's and not deleted.
    static long long setOf(const http::Request& req);
    // Rows of the route's set only.
    static void scopeToSet(resources::ResourceDecl& decl);
    // The part's records of each of `setIds` (an empty list for a set without any), read as one
    // plain list with the request's parameters that `decl` declares.
    static std::map<long long, nlohmann::json> listOf(const http::Request& req, const resources::ResourceDecl& decl,
                                                      const std::vector<long long>& setIds);
    // list/create/read/patch/delete under "/v1/crm/inventories/sets/{set}/<name>/".
    static void mount(http::Router& router, const resources::ResourceEngine& engine, const std::string& name,
                      const resources::ResourceDecl& decl, std::function<void(http::Request&, long long)> remove,
                      std::function<void(nlohmann::json&)> prepareBody = {});
};

}  // namespace tovu::catalog
