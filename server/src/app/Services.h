#pragma once
#include "app/Config.h"

namespace tovu::auth {
class Authenticator;
class Outbox;
class TokenService;
}  // namespace tovu::auth
namespace tovu::media {
class MediaStore;
}
namespace tovu::resources {
class ResourceEngine;
}
namespace tovu::users {
class PermissionCatalog;
}

namespace tovu::app {

// What the modules' routes share, built once at start-up.
struct Services {
    const Config& config;
    const auth::TokenService& tokens;
    const auth::Authenticator& authenticator;
    const auth::Outbox& outbox;
    const media::MediaStore& media;
    const resources::ResourceEngine& engine;
    const users::PermissionCatalog& permissions;
};

}  // namespace tovu::app
