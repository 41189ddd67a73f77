/*
 * Reads a tenant's stored settings over the defaults, and reads single settings leniently typed.
 * Booleans may be stored as numbers or strings, and numbers as strings.
 */
#include "orders/TenantSettings.h"

#include <cstdlib>

#include "db/Connection.h"
#include "tenants/TenantSetup.h"

namespace tovu::orders {

using Json = nlohmann::json;

Json tenantSettings(db::Connection& conn, long long tenantId) {
    Json out = tenants::TenantSetup::defaultSettings();
    auto r = conn.query("SELECT data FROM settings WHERE tenant_id = ?", {tenantId});
    if (!r.empty()) {
        // Parsed without exceptions. Malformed or non-object data leaves the defaults, and only
        // top-level keys are replaced.
        auto stored = Json::parse(db::asText(r.scalar()), nullptr, false);
        if (stored.is_object())
            for (auto& [k, v] : stored.items()) out[k] = v;
    }
    return out;
}

bool settingOn(const Json& settings, const char* key) {
    if (!settings.contains(key)) return false;
    const auto& v = settings[key];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // Only the strings "true" and "1" count as on.
    if (v.is_string()) return v == "true" || v == "1";
    return false;
}

double settingNumber(const Json& settings, const char* key, double fallback) {
    if (!settings.contains(key)) return fallback;
    const auto& v = settings[key];
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The whole string must be a number: "12abc" and "" give the fallback.
        if (!s.empty() && end && *end == '\0') return d;
    }
    return fallback;
}

}  // namespace tovu::orders
