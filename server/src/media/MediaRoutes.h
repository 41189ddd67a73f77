#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::media {

// The signed addresses of the object store: GET reads an attached file, PUT takes the bytes of a
// direct upload. The signature in the address is the only authority; no API headers are needed.
void registerMediaRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::media
