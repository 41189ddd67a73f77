#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "http/Router.h"
#include "resources/ResourceEngine.h"

namespace tovu::catalog {

// Sublease periods (`v1/crm/subleases`): the partner (a member of the tenant)
// who owns a unit and their share of its revenue over a span of days. The
// period in force today is `is_current`.
class SubleasePeriods {
public:
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The periods of each unit, oldest first, keyed by unit id (one query).
    static std::map<long long, nlohmann::json> ofUnits(const http::Request& req, const std::vector<long long>& unitIds);
    // SQL condition on units aliased `t`: a period is in force today (two parameters: today, today).
    static const char* currentCondition();
    static std::string today();
};

}  // namespace tovu::catalog
