#pragma once
#include <nlohmann/json.hpp>

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The tenant's settings as the order rules read them: what the tenant stored
// laid over the defaults.
nlohmann::json tenantSettings(db::Connection& conn, long long tenantId);

// A boolean setting, tolerant of numbers and strings.
bool settingOn(const nlohmann::json& settings, const char* key);
// A numeric setting, tolerant of strings; `fallback` when absent or not a number.
double settingNumber(const nlohmann::json& settings, const char* key, double fallback);

}  // namespace tovu::orders
