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

// Tariffs (`v1/crm/tarifs`) of products, units and set items.
class TariffResource {
public:
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The tariffs of products, or of units (each unit's own first, then its product's), as
    // records show them, keyed by product or unit id; one query for a whole page.
    static std::map<long long, nlohmann::json> ofGroups(const http::Request& req, const std::vector<long long>& groupIds);
    struct Unit {
        long long id = 0;
        long long groupId = 0;  // 0: a unit without a product
    };
    static std::map<long long, nlohmann::json> ofInventories(const http::Request& req, const std::vector<Unit>& units);
};

}  // namespace tovu::catalog
