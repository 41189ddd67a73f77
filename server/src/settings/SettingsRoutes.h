#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::settings {

// The tenant's settings object, constants, labels, table configurations,
// custom fields, rental points, time periods and reference lists, and the
// module catalogue with its connections.
void registerSettingsRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::settings
