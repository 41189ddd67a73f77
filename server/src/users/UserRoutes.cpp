#include "users/UserRoutes.h"

namespace tovu::users {
void registerUserRoutes(http::Router&, const app::Services&) {}
}  // namespace tovu::users
