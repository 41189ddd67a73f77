/*
 * Stores and reads the actions of an order in `order_actions`, keeping the order lines each action
 * concerned as a JSON array of ids in its `items` text. `record` writes such a row, `deletable`
 * decides from a raw type number whether a row may be removed, and `linesOf` reads the lines back.
 * When an issue or a return has none of the order's lines stored, `linesOf` falls back to the
 * order's issued or returned lines that no other action of that type names. `idsIn` is the one
 * parser of the stored `items` text.
 */
#include "orders/OrderHistory.h"

#include <set>

#include "db/Connection.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

// Turns stored `items` text into ids. Text that does not parse, or is not an array, gives an empty
// list, and elements that are not integers are skipped, so "[3,\"x\",5]" gives {3, 5}.
std::vector<long long> idsIn(const Json& stored) {
    std::vector<long long> out;
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // the array check below rejects.
    auto items = Json::parse(db::asText(stored), nullptr, false);
    if (!items.is_array()) return out;
    for (const auto& v : items)
        if (v.is_number_integer()) out.push_back(v.get<long long>());
    return out;
}

}  // namespace

// The ids are stored as JSON text, so {7, 9} is saved as "[7,9]". A user id of 0 is saved as NULL,
// and the new row's id is returned through RETURNING.
long long OrderHistory::record(db::Connection& conn, long long tenantId, long long orderId, OrderActionType type,
                               long long userId, const std::vector<long long>& lineIds) {
    Json items = Json::array();
    for (long long id : lineIds) items.push_back(id);
    return db::asInt(conn.query("INSERT INTO order_actions (tenant_id, order_id, type, user_id, items) "
                                "VALUES (?, ?, ?, ?, ?) RETURNING id",
                                {tenantId, orderId, static_cast<int>(type), userId ? Json(userId) : Json(nullptr),
                                 items.dump()})
                         .scalar());
}

// Any number outside the four listed types gives false, including numbers that match no enum
// value.
bool OrderHistory::deletable(int type) {
    switch (static_cast<OrderActionType>(type)) {
        case OrderActionType::Reservation:
        case OrderActionType::Issue:
        case OrderActionType::Receivement:
        case OrderActionType::Collect:
            return true;
        default:
            return false;
    }
}

std::vector<long long> OrderHistory::linesOf(db::Connection& conn, long long tenantId, long long orderId,
                                             long long actionId) {
    // Matching the order and the tenant as well means that an action id from another order or
    // tenant is treated as not found.
    auto action = conn.query("SELECT type, items FROM order_actions WHERE id = ? AND order_id = ? AND tenant_id = ?",
                             {actionId, orderId, tenantId});
    if (action.empty()) return {};
    const auto type = static_cast<OrderActionType>(db::asInt(action.rows[0][0]));
    // Only the order's own lines, whatever the record says.
    std::set<long long> own;
    for (auto& r : conn.query("SELECT id FROM order_items WHERE order_id = ? AND tenant_id = ?", {orderId, tenantId}).rows)
        own.insert(db::asInt(r[0]));
    std::vector<long long> out;
    // Keeps the stored ids in their stored order, but drops ids of lines that were deleted or that
    // belong to another order.
    for (long long id : idsIn(action.rows[0][1]))
        if (own.count(id)) out.push_back(id);
    // The fallback below runs only when no stored id survived and the action is an issue or a
    // return. Any other type returns its possibly empty list here.
    if (!out.empty() || (type != OrderActionType::Issue && type != OrderActionType::Receivement)) return out;

    std::set<long long> named;
    // Every id named by the other actions of the same type on this order. An id counts as named
    // even if its line is gone.
    for (auto& r : conn.query("SELECT items FROM order_actions WHERE order_id = ? AND tenant_id = ? AND type = ? AND id <> ?",
                              {orderId, tenantId, static_cast<int>(type), actionId})
                       .rows)
        for (long long id : idsIn(r[0])) named.insert(id);
    const char* moment = type == OrderActionType::Issue ? "fact_start_at" : "fact_end_at";
    for (auto& r : conn.query(std::string("SELECT id FROM order_items WHERE order_id = ? AND tenant_id = ? AND ") + moment +
                                  " IS NOT NULL ORDER BY id",
                              {orderId, tenantId})
                       .rows)
        if (!named.count(db::asInt(r[0]))) out.push_back(db::asInt(r[0]));
    return out;
}

}  // namespace tovu::orders
