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

// Units (`v1/crm/inventories`): list, read, create, change, statistics,
// summary, transfer between rental points and moving to another product.
class InventoryResource {
public:
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The unit statistics of the units a list request selects.
    static nlohmann::json statistics(http::Request& req);
};

}  // namespace tovu::catalog
