#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "resources/ResourceDecl.h"

namespace tovu::http {
class Router;
}
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// The products of a set (`v1/crm/inventories/sets/<set>/items/`): main items
// and their replacements, each with its product's free and total units.
class SetItemResource {
public:
    static constexpr long long kMaxCount = 100;
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The items of each set as the set record shows them (counted by the request's list filters).
    static std::map<long long, nlohmann::json> ofSets(const http::Request& req, const std::vector<long long>& setIds);
    // Deletes an item with its replacements and their price cells.
    static void remove(const http::Request& req, long long itemId);
};

}  // namespace tovu::catalog
