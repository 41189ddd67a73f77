#pragma once
#include <string>
#include <vector>

#include "http/Request.h"
#include "resources/ResourceDecl.h"

namespace tovu::orders {

// The order list's own query keys: period (`start_at`, `end_at` days), a unit
// (`inventory`), `search`, `has_delivery`, `grant` and custom-field filters
// (`extra__<name>`, only for the tenant's custom order fields; the stored value
// is matched as text), on top of the declared field filters. Archived orders
// are left out unless `deleted` is asked for.
class OrderListFilter {
public:
    // Takes the `extra__` keys out of the request so the field filters do not see them.
    explicit OrderListFilter(http::Request& req);

    // The order declaration with this request's conditions.
    resources::ResourceDecl applyTo(const resources::ResourceDecl& decl) const;

    // WHERE clause (with the tenant) and its parameters, as the list would use.
    struct Where {
        std::string sql;
        std::vector<nlohmann::json> params;
    };
    Where where(const http::Request& req, const resources::ResourceDecl& decl) const;

    static const std::vector<std::string>& extraParams();

private:
    std::vector<std::pair<std::string, std::string>> customFields_;
};

}  // namespace tovu::orders
