/*
 * Registers the public and signed-in HTTP handlers for sign-in, token refresh and revoke, reading
 * and editing the profile, registration confirmed by a mailed code, a three-step password reset,
 * and invitation links. Each handler reads its JSON body through the helpers here, which collect
 * field errors in FieldErrors and throw them together before any database work. The services
 * object is captured by reference for tokens, outbox and permissions, so it must outlive the
 * router. The reset flow needs init (mail a code), then verify (trade the code for a stored reset
 * token), then confirm (set the password with that token). Registration and invitation acceptance
 * run their writes in one transaction.
 */
#include "auth/AuthRoutes.h"

#include "auth/Accounts.h"
#include "auth/Authenticator.h"
#include "auth/OneTimeCodes.h"
#include "auth/Outbox.h"
#include "auth/PasswordHasher.h"
#include "auth/Profile.h"
#include "auth/TokenService.h"
#include "common/Random.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/RouteNames.h"
#include "tenants/TenantSetup.h"
#include "users/InviteTokens.h"

namespace tovu::auth {

using namespace routing;

namespace {

// Compared against size(), which counts bytes, so non-ASCII characters count for more than one.
constexpr size_t kMinPassword = 8;

// A missing key or a non-string value yields "", so callers treat it as absent.
std::string textField(const Json& body, const char* key) {
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
}

// E-mail of a body field, noting an error when missing or malformed.
std::string emailField(const Json& body, const char* key, FieldErrors& errors) {
    std::string raw = textField(body, key);
    if (trim(raw).empty()) {
        errors.add(key, Text{"required", {}});
        return {};
    }
    // An empty result from normalEmail marks the address as malformed.
    std::string email = normalEmail(raw);
    if (email.empty()) errors.add(key, Text{"invalid_email", {}});
    return email;
}

void passwordField(const std::string& password, FieldErrors& errors, const char* key = "password") {
    // "abc" gets password_short and "" gets required, never both.
    if (password.empty()) errors.add(key, Text{"required", {}});
    else if (password.size() < kMinPassword) errors.add(key, Text{"password_short", {}});
}

Json tokensJson(const TokenPair& pair, long long tenantId) {
    Json out = {{"access", pair.access}, {"refresh", pair.refresh}};
    // tenant_id is left out when firstTenantOf finds no active membership and returns 0.
    if (tenantId) out["tenant_id"] = tenantId;
    return out;
}

long long firstTenantOf(db::Connection& conn, long long userId) {
    // The earliest active membership by id is treated as the default tenant.
    auto r = conn.query("SELECT tenant_id FROM memberships WHERE user_id = ? AND is_active ORDER BY id LIMIT 1",
                        {userId});
    return r.empty() ? 0 : db::asInt(r.scalar());
}

}  // namespace

void registerAuthRoutes(http::Router& router, const app::Services& s) {
    router.add("POST", "/v1/auth/login/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        std::string username = textField(body, "username");
        // The username key takes precedence. The email key is used only when username is missing
        // or not a string.
        if (username.empty()) username = textField(body, "email");
        std::string password = textField(body, "password");
        FieldErrors errors;
        if (trim(username).empty()) errors.add("username", Text{"required", {}});
        if (password.empty()) errors.add("password", Text{"required", {}});
        errors.throwIfAny();
        auto& conn = req.conn();
        auto user = conn.query("SELECT id, password_hash, is_active FROM users WHERE email = ?",
                               {toLowerUtf8(trim(username))});
        bool ok = false;
        // An unknown address still goes through a hash check, and it ends in the same 401 as a
        // wrong password or an inactive account.
        if (user.empty()) PasswordHasher::verifyDummy(password);
        else ok = PasswordHasher::verify(db::asText(user.at(0, "password_hash")), password) &&
                  db::asBool(user.at(0, "is_active"));
        if (!ok) throw ApiError(401, Text{"login_failed", {}}, "no_active_account");
        long long userId = db::asInt(user.at(0, "id"));
        // last_login changes only after a successful check.
        conn.query("UPDATE users SET last_login = ? WHERE id = ?", {nowIso(), userId});
        return Response::json(tokensJson(s.tokens.issue(conn, userId), firstTenantOf(conn, userId)));
    }, "auth");

    router.add("POST", "/v1/auth/refresh/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        std::string refresh = textField(body, "refresh");
        if (refresh.empty()) throw ApiError::field("refresh", Text{"required", {}});
        auto pair = s.tokens.rotate(req.conn(), refresh);
        return Response::json({{"access", pair.access}, {"refresh", pair.refresh}});
    });

    router.add("POST", "/v1/auth/logout/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        std::string refresh = textField(body, "refresh");
        if (refresh.empty()) throw ApiError::field("refresh", Text{"required", {}});
        // A false result from revoke becomes 401 token_not_valid.
        if (!s.tokens.revoke(req.conn(), refresh))
            throw ApiError(401, Text{"token_not_valid", {}}, "token_not_valid");
        return Response::json({{"detail", i18n::translate(req.language, {"logged_out", {}})}});
    });

    router.add("GET", "/v1/auth/profile/", Access::User, [](Request& req) { return Response::json(profileOf(req)); });

    router.add("PATCH", "/v1/auth/profile/", Access::User, [](Request& req) {
        // Only personal data and interface preferences; rights are changed by administrators.
        Json body = req.jsonBody();
        FieldErrors errors;
        auto& conn = req.conn();
        // All fields are validated before any update, so one bad field leaves the profile
        // unchanged. The 150 limit is in bytes.
        for (const char* key : {"first_name", "last_name", "phone"}) {
            if (!body.contains(key)) continue;
            if (!body[key].is_string()) errors.add(key, Text{"invalid_string", {}});
            else if (body[key].get<std::string>().size() > 150) errors.add(key, Text{"too_long", {"150"}});
        }
        if (body.contains("ui_settings") && !body["ui_settings"].is_object())
            errors.add("ui_settings", Text{"invalid_object", {}});
        errors.throwIfAny();
        for (const char* key : {"first_name", "last_name", "phone"})
            if (body.contains(key))
                conn.query(std::string("UPDATE users SET ") + key + " = ? WHERE id = ?", {body[key], req.caller.userId});
        if (body.contains("ui_settings")) {
            // Keys are merged so that one preference does not wipe the others.
            auto current = Json::parse(db::asText(req.caller.user["ui_settings"]), nullptr, false);
            if (!current.is_object()) current = Json::object();
            for (auto& [k, v] : body["ui_settings"].items()) current[k] = v;
            if (current.dump().size() > 65536) throw ApiError::field("ui_settings", Text{"too_long", {"65536"}});
            conn.query("UPDATE users SET ui_settings = ? WHERE id = ?", {current.dump(), req.caller.userId});
        }
        auto user = conn.query(
            "SELECT id, email, phone, first_name, last_name, is_support, is_active, ui_settings, last_login "
            "FROM users WHERE id = ?",
            {req.caller.userId});
        // caller.user is refreshed from the re-read row so profileOf returns the values just
        // written.
        for (size_t i = 0; i < user.columns.size(); ++i) req.caller.user[user.columns[i]] = user.rows[0][i];
        return Response::json(profileOf(req));
    });

    router.add("POST", "/v1/auth/register/code/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = emailField(body, "email", errors);
        // The phone is required here but is not stored by this step.
        if (trim(textField(body, "phone")).empty()) errors.add("phone", Text{"required", {}});
        errors.throwIfAny();
        auto& conn = req.conn();
        // An existing account gets user_exists before any code is issued or mailed.
        if (Accounts::findByEmail(conn, email)) throw ApiError::field("email", Text{"user_exists", {}});
        std::string code = OneTimeCodes::issue(conn, "register", email);
        s.outbox.send(conn, 0, email, "register_code", "Код подтверждения Tovu",
                      "Ваш код подтверждения: " + code + "\nКод действует 15 минут.", code);
        return Response::json({{"detail", i18n::translate(req.language, {"code_sent", {}})}});
    }, "auth");

    router.add("POST", "/v1/tenant/register/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = emailField(body, "email", errors);
        std::string password = textField(body, "password");
        passwordField(password, errors);
        std::string phone = trim(textField(body, "phone"));
        if (phone.empty()) errors.add("phone", Text{"required", {}});
        // Only a literal JSON true counts as consent, not "true" or 1.
        if (!(body.contains("checked") && body["checked"] == true)) errors.add("checked", Text{"consent_required", {}});
        // The code may arrive as a JSON number or a string. 123456 is dumped to "123456".
        std::string code = trim(body.contains("code") && body["code"].is_number() ? body["code"].dump()
                                                                                   : textField(body, "code"));
        if (code.empty()) errors.add("code", Text{"required", {}});
        errors.throwIfAny();
        auto& conn = req.conn();
        if (Accounts::findByEmail(conn, email)) throw ApiError::field("email", Text{"user_exists", {}});
        try {
            OneTimeCodes::check(conn, "register", email, code, true);
        } catch (const ApiError& e) {
            // The form marks the code as wrong when the body names `code`.
            throw ApiError::field("code", Text{e.code(), {}});
        }
        // Commit is reached only when the user, the tenant (created with an empty name) and the
        // tokens have all been made.
        db::Transaction tx(conn);
        long long userId = Accounts::create(conn, {email, password, "", "", phone});
        long long tenantId = tenants::TenantSetup::create(conn, s.permissions, {{"name", ""}}, userId);
        auto pair = s.tokens.issue(conn, userId);
        tx.commit();
        // The response carries the new tenant's id and status 201.
        return Response::json(tokensJson(pair, tenantId), 201);
    }, "auth");

    router.add("POST", "/v1/auth/reset/init/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = emailField(body, "email", errors);
        errors.throwIfAny();
        auto& conn = req.conn();
        // The answer is the same whether or not the address is known.
        auto user = conn.query("SELECT id FROM users WHERE email = ? AND is_active", {email});
        if (!user.empty()) {
            std::string code = OneTimeCodes::issue(conn, "reset", email);
            s.outbox.send(conn, 0, email, "password_reset", "Восстановление пароля Tovu",
                          "Код для восстановления пароля: " + code + "\nКод действует 15 минут.", code);
        }
        return Response::json({{"detail", i18n::translate(req.language, {"reset_sent", {}})}});
    }, "auth");

    router.add("POST", "/v1/auth/reset/verify/", Access::Public, [](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = emailField(body, "email", errors);
        // Like the registration code, otp is accepted as a number or a string.
        std::string otp = trim(body.contains("otp") && body["otp"].is_number() ? body["otp"].dump()
                                                                             : textField(body, "otp"));
        if (otp.empty()) errors.add("otp", Text{"required", {}});
        errors.throwIfAny();
        auto& conn = req.conn();
        OneTimeCodes::check(conn, "reset", email, otp, true);
        // Once the mailed code passes, a fresh random token is stored as reset_token for this
        // email, and confirm must present it.
        std::string token = randomToken(24);
        OneTimeCodes::store(conn, "reset_token", email, token);
        return Response::json({{"token", token}});
    }, "auth");

    router.add("POST", "/v1/auth/reset/confirm/", Access::Public, [&s](Request& req) {
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = emailField(body, "email", errors);
        std::string token = textField(body, "token");
        if (token.empty()) errors.add("token", Text{"required", {}});
        std::string password = textField(body, "password");
        passwordField(password, errors);
        errors.throwIfAny();
        auto& conn = req.conn();
        try {
            // Any failure of the token check is reported only as reset_token_invalid on the token
            // field.
            OneTimeCodes::check(conn, "reset_token", email, token, true);
        } catch (const ApiError&) {
            throw ApiError::field("token", Text{"reset_token_invalid", {}});
        }
        auto user = Accounts::findByEmail(conn, email);
        // The account may have been removed between verify and confirm, which is reported the same
        // way.
        if (!user) throw ApiError::field("token", Text{"reset_token_invalid", {}});
        Accounts::setPassword(conn, *user, password);
        s.tokens.revokeAll(conn, *user);  // other sessions end with the old password
        return Response::json({{"detail", i18n::translate(req.language, {"password_changed", {}})}});
    }, "auth");

    router.add("GET", "/v1/auth/invite/{token}/", Access::Public, [](Request& req) {
        // The token from the path is looked up. An unknown token gives 404, and publicView decides
        // what is shown.
        auto invite = users::InviteTokens::find(req.conn(), req.param("token"));
        if (!invite) throw ApiError(404, Text{"invite_invalid", {}}, "not_found");
        return Response::json(users::InviteTokens::publicView(req.conn(), *invite));
    }, "auth");

    router.add("POST", "/v1/auth/invite/{token}/accept/", Access::Public, [&s](Request& req) {
        auto& conn = req.conn();
        auto invite = users::InviteTokens::find(conn, req.param("token"));
        if (!invite) throw ApiError(404, Text{"invite_invalid", {}}, "not_found");
        // Only a pending invitation can be accepted.
        if (users::InviteTokens::status(*invite) != "pending")
            throw ApiError(400, {{"token", {Text{"invite_not_pending", {}}}}});
        Json body = req.jsonBody();
        FieldErrors errors;
        std::string email = db::asText((*invite)["email"]);
        // An email fixed on the invitation wins, and the body's email is read only when the
        // invitation has none.
        if (email.empty()) email = emailField(body, "email", errors);
        std::string password = textField(body, "password");
        passwordField(password, errors);
        errors.throwIfAny();
        db::Transaction tx(conn);
        auto existing = conn.query("SELECT id, password_hash, is_active FROM users WHERE email = ?", {email});
        long long userId;
        if (!existing.empty()) {
            // An existing account must be active and match the given password, so the invitation
            // cannot be taken over without it.
            if (!db::asBool(existing.at(0, "is_active")) ||
                !PasswordHasher::verify(db::asText(existing.at(0, "password_hash")), password))
                throw ApiError::field("password", Text{"password_wrong", {}});
            userId = db::asInt(existing.at(0, "id"));
        } else {
            std::string first = trim(textField(body, "first_name"));
            // A new account needs first_name, while last_name may be empty and the phone stays
            // empty.
            if (first.empty()) throw ApiError::field("first_name", Text{"required", {}});
            userId = Accounts::create(conn, {email, password, first, trim(textField(body, "last_name")), ""});
        }
        long long tenantId = db::asInt((*invite)["tenant_id"]);
        bool sublease = db::asBool((*invite)["is_sublease"]);
        // A null is_staff on the invitation falls back to !is_sublease, the same default
        // addMembership uses.
        bool staff = (*invite)["is_staff"].is_null() ? !sublease : db::asBool((*invite)["is_staff"]);
        // Unparsable or non-array points become an empty array below. A sublease invitation drops
        // its group.
        Json points = Json::parse(db::asText((*invite)["points"]), nullptr, false);
        // A member already working here keeps the rights they have (an owner would lose theirs).
        if (conn.query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ? AND is_active", {tenantId, userId})
                .empty())
            Accounts::addMembership(conn, tenantId, userId,
                                    {{"is_staff", staff}, {"is_sublease", sublease},
                                     {"group", sublease ? Json(nullptr) : (*invite)["group_id"]},
                                     {"points", points.is_array() ? points : Json::array()},
                                     {"salary_amount", (*invite)["salary_amount"]}});
        // The invitation is marked accepted even when the existing active membership was left
        // unchanged.
        conn.query("UPDATE invites SET status = 'accepted', accepted_by = ? WHERE id = ?", {userId, (*invite)["id"]});
        conn.query("UPDATE users SET last_login = ? WHERE id = ?", {nowIso(), userId});
        // Tokens are issued inside the transaction, and the response names the invitation's
        // tenant.
        auto pair = s.tokens.issue(conn, userId);
        tx.commit();
        return Response::json(tokensJson(pair, tenantId));
    }, "auth");
}

}  // namespace tovu::auth
