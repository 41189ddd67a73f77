#include "settings/SettingsRoutes.h"

namespace tovu::settings {
void registerSettingsRoutes(http::Router&, const app::Services&) {}
}  // namespace tovu::settings
