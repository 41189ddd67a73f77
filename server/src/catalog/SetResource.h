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

// Sets (`v1/crm/inventories/sets`): bundles of products with their own
// tariffs, listed with their items (counted in the asked period and rental
// point) and tariffs, and the list's figures (`general/`).
class SetResource {
public:
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // A set as the list shows it, archived or deleted ones too (orders keep naming them).
    static nlohmann::json record(http::Request& req, long long id);
};

}  // namespace tovu::catalog
