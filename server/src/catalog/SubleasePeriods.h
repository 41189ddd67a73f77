#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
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
    // SQL condition on units aliased `unit`: a period is in force today (two parameters: today, today).
    static std::string currentCondition(const std::string& unit = "t");
    // The catalogue lists' filters `has_sublease` and `sublease_user` (a unit subleased today, by
    // that partner) as conditions on units aliased `unit`; `onUnits` turns such a condition into
    // one on the listed rows.
    static void addListFilters(const http::Request& req, resources::ExtraConditions& c, const std::string& unit,
                               const std::function<std::string(const std::string&)>& onUnits);
    // Which of the products have a live unit subleased today (one query).
    static std::set<long long> subleasedGroups(const http::Request& req, const std::vector<long long>& groupIds);
    static std::string today();
};

}  // namespace tovu::catalog
