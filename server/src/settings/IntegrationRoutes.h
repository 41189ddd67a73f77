#pragma once
#include <string>

#include "app/Services.h"
#include "http/Router.h"

namespace tovu::settings {

// The module catalogue and the tenant's connections (connect, bulk connect,
// disconnect), plus the calls that reach outside services.
void registerIntegrationRoutes(http::Router& router, const app::Services& services);

// 409 "integration_disconnected" (naming the module) unless the tenant has it connected.
void requireConnected(const http::Request& req, const std::string& slug);

}  // namespace tovu::settings
