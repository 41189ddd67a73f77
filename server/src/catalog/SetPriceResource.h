#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "resources/ResourceDecl.h"

namespace tovu::http {
class Router;
}
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// The tariffs of a set (`v1/crm/inventories/sets/<set>/prices/`): a name and a
// time period, with one price cell (a row of `tariffs`) per main item. The
// total is the sum over the main items of cell price × item count.
class SetPriceResource {
public:
    static const resources::ResourceDecl& decl();
    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // The tariffs of each set with their cells and totals.
    static std::map<long long, nlohmann::json> ofSets(const http::Request& req, const std::vector<long long>& setIds);
    // A new set's first tariff "Тариф 1" on the first time period in use (none without one).
    static void addFirst(const http::Request& req, long long setId);
};

}  // namespace tovu::catalog
