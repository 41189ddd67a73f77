#pragma once
// The names a module's route file uses, brought in at once with
// `using namespace routing;` inside the module's namespace.
#include <nlohmann/json.hpp>

#include "http/ApiError.h"
#include "http/Request.h"
#include "http/Response.h"
#include "http/Router.h"
#include "resources/ResourceEngine.h"
#include "resources/ResourceDecl.h"

namespace tovu::routing {

using http::Access;
using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Response;
using http::Text;
using resources::Field;
using resources::FieldType;
using resources::ResourceEngine;
using resources::ResourceDecl;
using resources::requirePermission;
using Json = nlohmann::json;

}  // namespace tovu::routing
