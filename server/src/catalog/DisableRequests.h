#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "resources/ResourceDecl.h"

namespace tovu::http {
class Router;
struct Request;
}  // namespace tovu::http
namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::catalog {

// Archive, delete and write-off of products, units, sets and services (`v1/crm/disable`),
// and their undoing. Each request is kept with what it changed, so that
// restoring puts back exactly that.
class DisableRequests {
public:
    // Sold: units sold off (`inventories/sell/`), archived with the status SOLD.
    enum Method { Deleted = 0, Archived = 1, WrittenOff = 2, Sold = 3 };

    static void mount(http::Router& router, const resources::ResourceEngine& engine);
    // DELETE on `itemRoute` ("/.../{id}/") of products or units: deleted for good, 404 for strangers.
    static void mountDelete(http::Router& router, const std::string& itemRoute, const resources::ResourceEngine& engine,
                            const resources::ResourceDecl& decl, bool products);
    // Disables products and units in one transaction the caller holds; 409
    // "inventory_busy" when a unit is booked or out. Returns the stored record.
    static nlohmann::json disable(http::Request& req, int method, const std::vector<long long>& groupIds,
                                  const std::vector<long long>& inventoryIds, const nlohmann::json& body);
    // Sells units (`{inventories, price?}`): 400 naming the units still on an open order.
    static nlohmann::json sell(http::Request& req, const nlohmann::json& body);
    // Restores by record ids, or the records that disabled the given products, units and sets.
    static nlohmann::json restore(http::Request& req, const std::vector<long long>& recordIds,
                                  const std::vector<long long>& groupIds, const std::vector<long long>& inventoryIds,
                                  const std::vector<long long>& setIds = {});
};

}  // namespace tovu::catalog
