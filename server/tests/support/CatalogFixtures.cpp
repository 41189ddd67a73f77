/*
 * Builds catalogue fixtures through the service's API under a signed-in Session: periodId and
 * firstPointId look up ids the tenant already has, and makeProduct uses both to post a product
 * with two tariffs and an inventory, then lists that product's units. Each helper throws
 * std::runtime_error when its lookup or creation fails.
 */
#include "support/CatalogFixtures.h"

#include <stdexcept>

namespace tovu::test {

using nlohmann::json;

// Only the first page of up to 100 periods is searched, and the first period whose name matches
// exactly wins.
long long periodId(const Session& s, const std::string& name) {
    auto periods = s.get("/v1/crm/time_periods/?pageSize=100").json();
    for (auto& p : periods["results"])
        if (p["name"] == name) return p["id"];
    throw std::runtime_error("no time period " + name);
}

long long firstPointId(const Session& s) {
    // Ordering by id makes the first point the one with the lowest id.
    return s.get("/v1/crm/rental_points/?ordering=id").json()["results"][0]["id"];
}

Product makeProduct(const Session& s, const std::string& name, int units) {
    json body = {{"name", name},
                 {"type", 0},
                 {"unique_id", name},
                 {"extra", json::object()},
                 {"points", {0}},
                 {"tarif_form",
                  {{{"order", 1}, {"name", "Сутки"}, {"price", "5000"}, {"time_period", periodId(s, "Сутки")}},
                   {{"order", 2}, {"name", "Неделя"}, {"price", "25000"}, {"time_period", periodId(s, "Неделя")}}}},
                 {"inventory_form", {{"count", units}, {"rental_point", firstPointId(s)}, {"buy_price", "1000"}}}};
    auto r = s.post("/v1/crm/groups/", body);
    if (r.status != 201) throw std::runtime_error("cannot create product: " + r.body);
    Product p;
    p.record = r.json();
    p.id = p.record["id"];
    // The unit ids are read back in id order from one page of up to 1000, so Product::units lists
    // them in creation order.
    auto list = s.get("/v1/crm/groups/" + std::to_string(p.id) + "/inventories/?ordering=id&pageSize=1000").json();
    for (auto& u : list["results"]) p.units.push_back(u["id"]);
    return p;
}

}  // namespace tovu::test
