#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::tenants {

// The user's tenants (list, create, current account, logo), company types,
// the tenant's module connections, onboarding steps, demo requests, the
// company-exists check and uploaded media.
void registerTenantRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::tenants
