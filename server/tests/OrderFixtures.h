// Shared steps of the order suites: tenants, orders, units and lines.
#pragma once
#include <stdexcept>
#include <string>

#include "support/TestService.h"

namespace tovu::test::orders {

using nlohmann::json;

inline const std::string kOrders = "/v1/crm/requests/";
inline const std::string kLines = "/v1/crm/requests/inventories/";

// A tenant without the demo's orders, so lists and counts are the test's own.
inline Session emptyTenant() {
    auto s = Session::demo();
    TestService::instance().connect()->query("DELETE FROM orders WHERE tenant_id = ?", {s.tenantId});
    return s;
}

inline long long createOrder(const Session& s, json body) {
    auto r = s.post(kOrders, body);
    if (r.status != 201) throw std::runtime_error("cannot create order: " + r.body);
    return r.json()["id"];
}

inline json line(long long order, long long unit, const std::string& price, const std::string& duration = "1 00:00:00") {
    return {{"request", order}, {"inventory", unit}, {"tarif_price", price}, {"tarif_duration", duration}, {"type", 0}};
}

inline json with(json base, const json& extra) {
    base.update(extra);
    return base;
}

// One line may come unwrapped: a braced list of one json value is that value.
inline Reply bulkCreate(const Session& s, const json& lines, bool force = false) {
    return s.post(kLines + "bulk_create/", {{"inventories", lines.is_array() ? lines : json::array({lines})}, {"force", force}});
}

inline json order(const Session& s, long long id) { return s.get(kOrders + std::to_string(id) + "/").json(); }

inline json linesOf(const Session& s, long long id) { return s.get(kLines + "?request=" + std::to_string(id)).json(); }

// A new unit of the tenant that no order books yet.
inline long long freshUnit(const Session& s) {
    static int n = 0;
    auto id = TestService::instance().connect()->query(
        "INSERT INTO inventories (tenant_id, name, unique_id) VALUES (?, ?, ?) RETURNING id",
        {s.tenantId, "Камера", "CAM-" + std::to_string(++n)});
    return tovu::db::asInt(id.scalar());
}

}  // namespace tovu::test::orders
