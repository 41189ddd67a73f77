#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Services.h"
#include "http/Router.h"

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The tenant's discount rules (`v1/crm/discounts`): a percentage or a fixed
// amount, offered as a discount or as a promo code. Deleting one only marks it,
// so orders that used it keep its name and value.
class DiscountRules {
public:
    static void mount(http::Router& router, const app::Services& services);
    // The rules among `ids` as the price engine reads them: id -> {discount, discount_type}.
    static nlohmann::json forPricing(db::Connection& conn, long long tenantId, const std::vector<long long>& ids);
};

}  // namespace tovu::orders
