#pragma once
#include <nlohmann/json.hpp>

#include "http/Router.h"
#include "resources/ResourceEngine.h"

namespace tovu::catalog {

// Sublease periods (`v1/crm/subleases`): the partner (a member of the tenant)
// who owns a unit and their share of its revenue over a span of days. The
// period in force today is `is_current`.
class SubleasePeriods {
public:
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The unit's periods, oldest first.
    static nlohmann::json ofUnit(const http::Request& req, long long unitId);
    // SQL condition on units aliased `t`: a period is in force today (two parameters: today, today).
    static const char* currentCondition();
    static std::string today();
};

}  // namespace tovu::catalog
