#pragma once
#include <nlohmann/json.hpp>

namespace tovu::settings {

// List of {key, language, nominative_singular, ...}: what a tenant's own labels replace.
const nlohmann::json& defaultLabels();

}  // namespace tovu::settings
