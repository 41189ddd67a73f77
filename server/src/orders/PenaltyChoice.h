#pragma once
#include <nlohmann/json.hpp>

#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::orders {

// The automatic penalty of an order: `penalty_disabled` and the step `penalty_step_duriation`
// ("0" or the `duration` of one of the tenant's `penalty_options`).
struct PenaltyChoice {
    // A new order follows the settings `penalty` and `penalty_default` unless the body says.
    static void defaults(const nlohmann::json& settings, nlohmann::json& values);
    // A changed choice must be one of the options, and switching it needs a superuser, the
    // setting `penalty_manager_access`, or the right `orderrequestpenalty_toggle`.
    static void check(http::Request& req, const nlohmann::json& values, long long orderId, http::FieldErrors& errors);
};

}  // namespace tovu::orders
