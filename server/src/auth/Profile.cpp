/*
 * Builds the profile the client reads from req.caller, which the authenticator has filled. When a
 * tenant is set, it adds the point, points and avatar from the membership row. normalEmail gives
 * the canonical form of an address.
 */
#include "auth/Profile.h"

#include "common/InputChecks.h"
#include "common/Text.h"
#include "db/Connection.h"

namespace tovu::auth {

std::string normalEmail(const std::string& text) {
    std::string e = toLowerUtf8(trim(text));
    // Text longer than 254 characters, or text failing looksLikeEmail, gives an empty string.
    if (e.size() > 254 || !looksLikeEmail(e)) return {};
    return e;
}

nlohmann::json profileOf(const http::Request& req) {
    const auto& c = req.caller;
    const auto& u = c.user;
    // ui_settings is stored as text. Malformed or non-object text becomes an empty object below.
    auto uiSettings = nlohmann::json::parse(db::asText(u["ui_settings"]), nullptr, false);
    // is_active is fixed at true because the authenticator rejects inactive accounts, and
    // superusers are reported as staff too.
    nlohmann::json p = {
        {"id", c.userId},
        {"email", u["email"]},
        {"phone", u["phone"]},
        {"first_name", u["first_name"]},
        {"last_name", u["last_name"]},
        {"is_support", c.isSupport},
        {"is_active", true},
        {"is_superuser", c.isSuperuser},
        {"is_staff", c.isStaff || c.isSuperuser},
        {"is_sublease", c.isSublease},
        {"group", c.groupId ? nlohmann::json(c.groupId) : nlohmann::json(nullptr)},
        {"point", nullptr},
        {"points", nlohmann::json::array()},
        {"avatar", nullptr},
        {"last_login", u["last_login"]},
        {"ui_settings", uiSettings.is_object() ? uiSettings : nlohmann::json::object()},
        {"tenant_id", c.tenantId ? nlohmann::json(c.tenantId) : nlohmann::json(nullptr)},
    };
    if (c.tenantId) {
        // These columns are not on the caller, hence a second query. A missing row keeps the
        // defaults above.
        auto m = req.conn().query("SELECT point, points, avatar FROM memberships WHERE tenant_id = ? AND user_id = ?",
                                  {c.tenantId, c.userId});
        if (!m.empty()) {
            p["point"] = m.rows[0][0];
            auto points = nlohmann::json::parse(db::asText(m.rows[0][1]), nullptr, false);
            if (points.is_array()) p["points"] = points;
            // The stored avatar path is made absolute with the request's public base.
            if (!m.rows[0][2].is_null()) p["avatar"] = req.publicBase + db::asText(m.rows[0][2]);
        }
    }
    return p;
}

}  // namespace tovu::auth
