#pragma once
#include <nlohmann/json.hpp>

#include "resources/ResourceSpec.h"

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
    static const resources::ResourceSpec& spec();
    static const resources::ResourceSpec& tariffSpec();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
};

}  // namespace tovu::catalog
