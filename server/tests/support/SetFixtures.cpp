/*
 * Creates set fixtures through the API: makeSet posts a set under a new category, addItem and
 * addCells fill it with items and their tariff prices, and readSet fetches it back. Each helper
 * checks for the expected status (201 when creating, 200 when reading) and otherwise throws
 * std::runtime_error carrying the response body.
 */
#include "support/SetFixtures.h"

#include <stdexcept>

namespace tovu::test {

using nlohmann::json;

long long makeCategory(const Session& s, const std::string& name) {
    auto r = s.post("/v1/crm/categories/", {{"name", name}, {"comment", nullptr}});
    if (r.status != 201) throw std::runtime_error("cannot create category: " + r.body);
    return r.json()["id"];
}

json makeSet(const Session& s, const std::string& name, const json& extra) {
    // Each call creates a fresh category with the default name, so sets do not share one unless
    // `extra` supplies a category.
    json body = {{"name", name}, {"unique_id", name}, {"category", makeCategory(s)}};
    // update overwrites matching keys with those from `extra`, so extra can replace name,
    // unique_id or category as well as add fields.
    body.update(extra);
    auto r = s.post(kSets, body);
    if (r.status != 201) throw std::runtime_error("cannot create set: " + r.body);
    return r.json();
}

long long addItem(const Session& s, long long setId, const json& body) {
    auto r = s.post(kSets + std::to_string(setId) + "/items/", body);
    if (r.status != 201) throw std::runtime_error("cannot add item: " + r.body);
    return r.json()["id"];
}

void addCells(const Session& s, long long tariffId, const std::vector<std::pair<long long, std::string>>& prices) {
    json cells = json::array();
    for (auto& [item, price] : prices)
        cells.push_back({{"inventory_set", item}, {"inventory_set_price", tariffId}, {"price", price}});
    auto r = s.post("/v1/crm/tarifs/bulk_create/", {{"tarifs", cells}});
    if (r.status != 201) throw std::runtime_error("cannot add cells: " + r.body);
}

json readSet(const Session& s, long long setId, const std::string& query) {
    auto r = s.get(kSets + std::to_string(setId) + "/" + query);
    if (r.status != 200) throw std::runtime_error("cannot read set: " + r.body);
    return r.json();
}

}  // namespace tovu::test
