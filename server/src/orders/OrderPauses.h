#pragma once
#include <nlohmann/json.hpp>

#include "http/Router.h"

namespace tovu::orders {

// Pauses of an order out on rent (`<id>/pause/`): POST starts one, or ends the
// running one; with `{"paused": true|false}` it asks for a state instead, so a
// repeated request changes nothing. GET lists them, oldest first. A pause only
// records the time; it moves no date of the order.
class OrderPauses {
public:
    static void mount(http::Router& router);
    static nlohmann::json list(const http::Request& req, long long orderId);
    // Answers `paused` and the running pause, else the latest one (or null).
    static nlohmann::json toggle(const http::Request& req, long long orderId);
};

}  // namespace tovu::orders
