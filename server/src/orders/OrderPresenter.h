#pragma once
#include <nlohmann/json.hpp>

#include "http/Request.h"

namespace tovu::orders {

// Adds to order records what lives in other tables: on the list the client,
// items, services and actions of each order of a page (one query each); on
// the card the actions and the sub-lists.
class OrderPresenter {
public:
    static void decorateList(const http::Request& req, nlohmann::json& records);
    static void decorateCard(const http::Request& req, nlohmann::json& record);
    // The order's history, newest first.
    static nlohmann::json actions(const http::Request& req, long long orderId);
};

}  // namespace tovu::orders
