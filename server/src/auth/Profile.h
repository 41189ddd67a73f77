#pragma once
#include <nlohmann/json.hpp>

#include "http/Request.h"

namespace tovu::auth {

// The signed-in user as the client reads it, with the flags of the current tenant's membership.
nlohmann::json profileOf(const http::Request& req);
// Lower-cased, trimmed e-mail; empty when it does not look like one.
std::string normalEmail(const std::string& text);

}  // namespace tovu::auth
