/*
 * Holds the money helpers that money steps use. `decimalOf` turns a JSON amount into an exact
 * Decimal. `amountOfBody` reads the body's amount through the resource engine's Decimal field
 * rules and then requires it to be positive. `paymentTypeExists` checks that a payment type
 * belongs to the tenant and is not deleted.
 */
#include "orders/MoneyInput.h"

#include "db/Connection.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"

namespace tovu::orders {

using Json = nlohmann::json;
using pricing::Decimal;

Decimal decimalOf(const Json& v) {
    // A string that does not parse, and any non-number JSON such as null or an object, gives 0.
    if (v.is_string()) return Decimal::parse(v.get<std::string>()).value_or(Decimal());
    if (v.is_number_integer()) return Decimal::fromInteger(v.get<long long>());
    if (v.is_number()) return Decimal::fromDouble(v.get<double>()).value_or(Decimal());
    return {};
}

std::optional<Decimal> amountOfBody(const http::Request& req) {
    // The declaration is built once, on the first call, and is reused after that.
    static const resources::ResourceDecl decl = [] {
        auto s = resources::ResourceDecl::on("money_journal");
        s.fields = {{.name = "amount", .type = resources::FieldType::Decimal, .writeColumn = "amount", .nullable = false}};
        return s;
    }();
    // A copy is made because `collectValues` takes a non-const request.
    http::Request scoped = req;
    http::FieldErrors errors;
    Json values = resources::ResourceEngine().collectValues(scoped, decl, false, 0, errors);
    // An absent amount means the step did not ask for one.
    if (!values.contains("amount")) return std::nullopt;
    const Decimal amount = decimalOf(values["amount"]);
    // Zero and negative amounts are refused as a field error with the minimum "0.01".
    if (amount <= Decimal()) throw http::ApiError::field("amount", http::Text{"min_value", {"0.01"}});
    return amount;
}

bool paymentTypeExists(const http::Request& req, const Json& id) {
    // Only rows of kind PAYMENT_TYPES in the caller's tenant with `deleted` false count.
    return !req.conn()
                .query("SELECT 1 FROM constant_items WHERE id = ? AND tenant_id = ? AND kind = ? AND deleted = ?",
                       {id, req.caller.tenantId, "PAYMENT_TYPES", false})
                .empty();
}

}  // namespace tovu::orders
