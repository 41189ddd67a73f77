/*
 * Picks the tariff for a new line and formats its price and its period length for the line. The
 * price is normalised to two decimals, and the seconds become "days HH:MM:SS" text.
 */
#include "orders/TariffChoice.h"

#include <cstdio>

namespace tovu::orders {

using Json = nlohmann::json;

std::string TariffChoice::durationText(long long s) {
    // Zero or negative seconds give an empty duration.
    if (s <= 0) return "";
    char buf[48];
    // Example: 90061 seconds gives "1 01:01:01".
    std::snprintf(buf, sizeof buf, "%lld %02lld:%02lld:%02lld", s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60);
    return buf;
}

std::optional<TariffChoice> TariffChoice::pick(db::Connection& conn, long long tenantId, long long unitId,
                                               long long groupId, long long periodId) {
    // Set tariffs are excluded. Tariffs of the asked period come first, then the unit's own before
    // the group's, then `sort_order` and id.
    auto r = conn.query(
        "SELECT t.id, t.price, p.seconds FROM tariffs t LEFT JOIN time_periods p ON p.id = t.time_period_id "
        "WHERE t.tenant_id = ? AND t.inventory_set_id IS NULL AND t.inventory_set_price_id IS NULL "
        "AND (t.inventory_id = ? OR (t.inventory_id IS NULL AND t.inventory_group_id = ?)) "
        "ORDER BY CASE WHEN t.time_period_id = ? THEN 0 ELSE 1 END, CASE WHEN t.inventory_id IS NULL THEN 1 ELSE 0 END, "
        "t.sort_order, t.id LIMIT 1",
        {tenantId, unitId, groupId, periodId});
    if (r.empty()) return std::nullopt;
    char price[64];
    // The price is rewritten with two decimals through a double.
    std::snprintf(price, sizeof price, "%.2f", std::strtod(db::asText(r.rows[0][1]).c_str(), nullptr));
    return TariffChoice{db::asInt(r.rows[0][0]), price, r.rows[0][2].is_null() ? "" : durationText(db::asInt(r.rows[0][2]))};
}

}  // namespace tovu::orders
