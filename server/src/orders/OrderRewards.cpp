/*
 * Serves the read and the change of an order's reward shares, stored as one order_rewards row per
 * order and tenant. Both calls need the order right plus the salary right, then load the order so
 * a missing or foreign order fails first. A change validates every share named in the body and
 * reports all errors before writing anything. It then creates the row if it is absent, updates
 * only the named columns with updated_by, and answers all five shares read back inside the same
 * transaction.
 */
#include "orders/OrderRewards.h"

#include <map>

#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "orders/OrderHead.h"
#include "pricing/Decimal.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Response;
using http::Text;
using pricing::Decimal;
using Json = nlohmann::json;

namespace {

// Column names, as the body names them.
const char* const kShares[] = {"creation", "reservation", "collection", "issue", "receivement"};

// The order right is checked first, so a caller lacking both is refused on the order right.
void requireSalaryRight(const Request& req, const char* orderRight) {
    resources::requirePermission(req, orderRight);
    resources::requirePermission(req, "user_salary");
}

// With no row yet every share reads "0.00", and a stored value that fails to parse also shows as
// 0.
Json sharesOf(db::Connection& conn, long long tenantId, long long orderId) {
    auto r = conn.query("SELECT creation, reservation, collection, issue, receivement FROM order_rewards "
                        "WHERE order_id = ? AND tenant_id = ?",
                        {orderId, tenantId});
    Json out = Json::object();
    for (size_t i = 0; i < std::size(kShares); ++i) {
        auto v = r.empty() ? std::nullopt : Decimal::parse(db::asText(r.rows[0][i]));
        out[kShares[i]] = v.value_or(Decimal()).toString(2);
    }
    return out;
}

// A percent with two places: a number or a numeric text.
std::optional<Decimal> share(const Json& v, const std::string& name, FieldErrors& errors) {
    std::optional<Decimal> d;
    // Integers are parsed from their JSON text, other numbers go through fromDouble, and strings
    // are parsed as written. Booleans, arrays and objects leave d empty and fall to
    // invalid_number.
    if (v.is_number()) d = v.is_number_integer() ? Decimal::parse(v.dump()) : Decimal::fromDouble(v.get<double>());
    else if (v.is_string()) d = Decimal::parse(v.get<std::string>());
    // The null check comes after parsing so that null gets its own message rather than
    // invalid_number.
    if (v.is_null()) {
        errors.add(name, Text{"not_null", {}});
        return std::nullopt;
    }
    if (!d) {
        errors.add(name, Text{"invalid_number", {}});
        return std::nullopt;
    }
    // The bounds are checked on the value rounded to two places. Example: "12.5" becomes 12.50,
    // and "-3" fails with min_value 0.
    const Decimal rounded = d->roundedTo(2);
    if (rounded < Decimal()) errors.add(name, Text{"min_value", {"0"}});
    else if (rounded > Decimal::fromInteger(100)) errors.add(name, Text{"max_value", {"100"}});
    else return rounded;
    return std::nullopt;
}

}  // namespace

Json OrderRewards::read(const Request& req, long long orderId) {
    requireSalaryRight(req, "view_orderrequest");
    auto head = OrderHead::load(req, orderId);
    return sharesOf(req.conn(), req.caller.tenantId, head.id);
}

Json OrderRewards::change(const Request& req, long long orderId) {
    requireSalaryRight(req, "change_orderrequest");
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    db::Transaction tx(conn);
    // Locked: two changes of one order's shares run one after another.
    auto head = OrderHead::load(req, orderId, true);
    const Json body = req.jsonBody();
    FieldErrors errors;
    std::map<std::string, std::string> changed;
    // Keys outside the five columns are ignored. Each invalid share is added to errors, and all of
    // them are thrown together before the row is touched.
    for (const char* name : kShares)
        if (body.contains(name))
            if (auto v = share(body[name], name, errors)) changed[name] = v->toString(2);
    errors.throwIfAny();
    if (!changed.empty()) {
        // The row is created on the first change, so the UPDATE below always finds one.
        if (conn.query("SELECT 1 FROM order_rewards WHERE order_id = ? AND tenant_id = ?", {head.id, tenantId}).empty())
            conn.query("INSERT INTO order_rewards (tenant_id, order_id) VALUES (?, ?)", {tenantId, head.id});
        // Names come from the fixed list above, values travel as parameters.
        std::string sets;
        std::vector<Json> params;
        for (const auto& [name, value] : changed) {
            sets += name + " = ?, ";
            params.push_back(value);
        }
        // A caller with user id 0 is stored as a null updated_by.
        params.insert(params.end(), {req.caller.userId ? Json(req.caller.userId) : Json(nullptr), head.id, tenantId});
        conn.query("UPDATE order_rewards SET " + sets + "updated_by = ? WHERE order_id = ? AND tenant_id = ?", params);
    }
    // Read before commit inside the transaction, so the answer shows this change.
    Json out = sharesOf(conn, tenantId, head.id);
    tx.commit();
    return out;
}

void OrderRewards::mount(http::Router& router) {
    const std::string path = "/v1/crm/requests/{id}/reward/";
    router.add("GET", path, http::Access::Tenant, [](Request& req) { return Response::json(read(req, req.idParam())); });
    router.add("PATCH", path, http::Access::Tenant,
               [](Request& req) { return Response::json(change(req, req.idParam())); });
}

}  // namespace tovu::orders
