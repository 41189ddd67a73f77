#pragma once

namespace tovu::app {
struct Services;
}
namespace tovu::http {
class Router;
}

namespace tovu::catalog {

// Products, units, conditions, categories, tariffs, archive requests,
// schedule and availability, and the saved filter store they read.
void registerCatalogRoutes(http::Router& router, const app::Services& s);

}  // namespace tovu::catalog
