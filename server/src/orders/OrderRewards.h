#pragma once
#include <nlohmann/json.hpp>

#include "http/Router.h"

namespace tovu::orders {

// The share (percent, 0 to 100, two places) of the staff reward that each
// action of an order earns (`<id>/reward/`): `creation`, `reservation`,
// `collection`, `issue`, `receivement`; all 0 until set. Read and changed
// only by users who may see staff salaries.
class OrderRewards {
public:
    static void mount(http::Router& router);
    static nlohmann::json read(const http::Request& req, long long orderId);
    // Changes the shares the body names and answers all of them.
    static nlohmann::json change(const http::Request& req, long long orderId);
};

}  // namespace tovu::orders
