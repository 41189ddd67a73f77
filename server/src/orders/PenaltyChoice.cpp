/*
 * Sets and guards an order's automatic penalty choice against the tenant's settings JSON. defaults
 * fills penalty_disabled and penalty_step_duriation for a new order when the body leaves them out.
 * check compares the given values with the stored order and loads the settings only when one of
 * them really changes; it then enforces the right to switch and requires a listed step. Step "0"
 * is always accepted.
 */
#include "orders/PenaltyChoice.h"

#include "db/Connection.h"
#include "orders/Moments.h"
#include "orders/TenantSettings.h"

namespace tovu::orders {

using Json = nlohmann::json;

namespace {

// Step "0" is always valid. Other steps must equal an option's `duration` text exactly, unlike
// PenaltyJob's ruleOf, which compares them in seconds.
bool isOption(const Json& settings, const std::string& step) {
    if (step == "0") return true;
    const Json options = settings.value("penalty_options", Json::array());
    if (!options.is_array()) return false;
    for (const auto& o : options)
        if (o.is_object() && o.value("duration", Json()).is_string() && o["duration"].get<std::string>() == step)
            return true;
    return false;
}

}  // namespace

void PenaltyChoice::defaults(const Json& settings, Json& values) {
    const bool on = settingOn(settings, "penalty");
    // The `penalty` setting being on means new orders are not disabled by default.
    if (!values.contains("penalty_disabled")) values["penalty_disabled"] = !on;
    if (!values.contains("penalty_step_duriation")) {
        const Json d = settings.value("penalty_default", Json());
        // The default step is used only when the penalty is on and that default is a listed
        // option; otherwise the step is "0".
        values["penalty_step_duriation"] = on && d.is_string() && isOption(settings, d.get<std::string>()) ? d : Json("0");
    }
}

void PenaltyChoice::check(http::Request& req, const Json& values, long long orderId, http::FieldErrors& errors) {
    // When neither field is given, there is nothing to check.
    if (!values.contains("penalty_disabled") && !values.contains("penalty_step_duriation")) return;
    bool disabled = false;
    std::string step = "0";
    // For a new order (orderId 0) the baseline is not disabled with step "0"; an order that is not
    // found skips the checks.
    if (orderId) {
        auto cur = req.conn().query("SELECT penalty_disabled, penalty_step_duriation FROM orders WHERE id = ? AND tenant_id = ?",
                                    {orderId, req.caller.tenantId});
        if (cur.empty()) return;
        disabled = db::asBool(cur.rows[0][0]);
        step = db::asText(cur.rows[0][1]);
    }
    // Values of the wrong type do not count as changes here.
    const bool disabledChanged = values.contains("penalty_disabled") && values["penalty_disabled"].is_boolean() &&
                                 values["penalty_disabled"].get<bool>() != disabled;
    const bool stepChanged = values.contains("penalty_step_duriation") && values["penalty_step_duriation"].is_string() &&
                             values["penalty_step_duriation"].get<std::string>() != step;
    if (!disabledChanged && !stepChanged) return;
    const Json settings = tenantSettings(req.conn(), req.caller.tenantId);
    // The right is needed only on existing orders; on creation, any listed choice is allowed.
    if (orderId && !req.caller.isSuperuser && !settingOn(settings, "penalty_manager_access") &&
        !req.caller.can("orderrequestpenalty_toggle"))
        throw http::ApiError(403, http::Text{"penalty_toggle_denied", {}}, "permission_denied");
    // An unknown step is added to errors rather than thrown, so it is reported together with other
    // field errors.
    if (stepChanged && !isOption(settings, values["penalty_step_duriation"].get<std::string>()))
        errors.add("penalty_step_duriation", http::Text{"penalty_option_unknown", {values["penalty_step_duriation"].get<std::string>()}});
}

}  // namespace tovu::orders
