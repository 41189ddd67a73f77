#pragma once
#include <nlohmann/json.hpp>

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
    // The tariffs of a product, or of a unit (its own first, then its product's), as records show them.
    static nlohmann::json ofGroup(const http::Request& req, long long groupId);
    static nlohmann::json ofInventory(const http::Request& req, long long inventoryId, long long groupId);
};

}  // namespace tovu::catalog
