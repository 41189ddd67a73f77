#pragma once
#include <nlohmann/json.hpp>

#include "resources/ResourceDecl.h"

namespace tovu::http {
class Router;
}
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// Products (`v1/crm/groups`). A product is created together with its first
// units (at most 1000) and tariffs, in one transaction: whole or not at all.
class GroupResource {
public:
    static constexpr int kMaxUnitsAtOnce = 1000;
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // Adds `inventory_form.count` units to the product; returns their ids.
    static std::vector<long long> addUnits(http::Request& req, const resources::ResourceEngine& engine, long long groupId,
                                           const nlohmann::json& form, const nlohmann::json& fallbackPoint);
};

}  // namespace tovu::catalog
