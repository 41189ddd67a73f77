#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::auth {

// Sign-in, token refresh and sign-out, the profile, registration with a mailed
// code, password recovery and invitation links.
void registerAuthRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::auth
