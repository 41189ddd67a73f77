#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Services.h"
#include "http/Router.h"

namespace tovu::orders {

// Agents who bring orders (`v1/crm/agents`) and an agent's share of one order
// (`v1/crm/requests/referrals`, paid with `<id>/pay/`). A paid share is final.
class Referrals {
public:
    static void mount(http::Router& router, const app::Services& services);
    // The shares of each of the orders ({id, agent, amount, status}), an empty list for none.
    static std::map<long long, nlohmann::json> ofOrders(const http::Request& req, const std::vector<long long>& orderIds);
};

}  // namespace tovu::orders
