#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::users {

// Staff users and sublessees, roles with their permissions, the permission
// catalogue and invitations.
void registerUserRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::users
