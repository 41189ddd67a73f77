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

// Services (`v1/crm/services`): what an order takes besides units, priced by
// their own tariffs (`<service>/tarifs/`, per period or once per rental).
class ServiceResource {
public:
    static const resources::ResourceDecl& decl();
    static const resources::ResourceDecl& tariffDecl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
};

}  // namespace tovu::catalog
