#pragma once
#include <map>
#include <vector>

#include "app/Services.h"
#include "http/Request.h"
#include "http/Router.h"

namespace tovu::orders {

// Deposits of an order (`<id>/deposits/`): things or money left as security. Every movement of
// a money deposit (receive, return, charge toward the order) is a row of the money journal,
// booked with the order's money figures in one transaction under the order's row lock.
class Deposits {
public:
    static void mount(http::Router& router, const app::Services& services);
    // The deposits of some orders as the order card and list show them, in one query.
    static std::map<long long, nlohmann::json> ofOrders(const http::Request& req, const std::vector<long long>& orderIds);
};

}  // namespace tovu::orders
