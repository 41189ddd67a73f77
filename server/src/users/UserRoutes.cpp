/*
 * Registers a tenant's HTTP routes for staff, roles, permissions, invitations and proxies.
 * Resource declarations describe each table to the shared ResourceEngine, which collects values,
 * reads, lists and inserts. The handlers here add permission checks, RightsGuard calls, and the
 * split of staff writes between the shared users account and this tenant's memberships row.
 * Invitations store a token hash and a sealed copy of the token; the copy is unsealed into a link
 * when shown and mailed through the outbox.
 */
#include "users/UserRoutes.h"

#include "auth/Accounts.h"
#include "auth/Outbox.h"
#include "auth/PasswordHasher.h"
#include "auth/Profile.h"
#include "auth/TokenService.h"
#include "common/SecretBox.h"
#include "common/Text.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "http/ApiError.h"
#include "resources/ResourceEngine.h"
#include "resources/RouteNames.h"
#include "users/InviteTokens.h"
#include "users/PermissionCatalog.h"
#include "users/RightsGuard.h"

namespace tovu::users {

using namespace routing;

namespace {

// Seven days in seconds (7 * 24 * 3600 = 604800), added to now for expires_at on issue and on
// resend.
constexpr long kInviteLifetime = 7 * 24 * 3600;

// Staff users: the tenant's memberships joined with the accounts. Values
// written to "users.*" go to the account, the others to the membership.
ResourceDecl userDecl() {
    ResourceDecl s;
    s.table = "memberships";
    // Rows come from memberships joined to accounts, and the id is the account id, so staff routes
    // take user ids rather than membership ids.
    s.from = "memberships t JOIN users u ON u.id = t.user_id";
    s.idColumn = "u.id";
    // Fields whose writeColumn starts with "users." are sent by splitValues to the account.
    // password has no read column and is write-only, so it is never returned.
    s.fields = {
        {.name = "id", .type = FieldType::Integer, .column = "u.id", .nullable = false},
        {.name = "email", .type = FieldType::Text, .column = "u.email", .writeColumn = "users.email", .nullable = false,
         .maxLength = 254},
        {.name = "phone", .type = FieldType::Text, .column = "u.phone", .writeColumn = "users.phone", .nullable = false,
         .maxLength = 50},
        {.name = "first_name", .type = FieldType::Text, .column = "u.first_name", .writeColumn = "users.first_name",
         .nullable = false, .maxLength = 150},
        {.name = "last_name", .type = FieldType::Text, .column = "u.last_name", .writeColumn = "users.last_name",
         .nullable = false, .maxLength = 150},
        {.name = "password", .type = FieldType::Text, .writeColumn = "users.password", .writeOnly = true},
        {.name = "is_superuser", .type = FieldType::Bool, .writeColumn = "is_superuser", .nullable = false},
        {.name = "is_staff", .type = FieldType::Bool, .writeColumn = "is_staff", .nullable = false},
        {.name = "is_sublease", .type = FieldType::Bool, .writeColumn = "is_sublease", .nullable = false},
        {.name = "is_active", .type = FieldType::Bool, .writeColumn = "is_active", .nullable = false},
        {.name = "group", .type = FieldType::Integer, .column = "t.group_id", .writeColumn = "group_id",
         .references = "roles"},
        {.name = "point", .type = FieldType::Integer, .writeColumn = "point", .references = "rental_points"},
        {.name = "points", .type = FieldType::IdList, .writeColumn = "points", .nullable = false,
         .references = "rental_points"},
        {.name = "salary_amount", .type = FieldType::Decimal, .writeColumn = "salary_amount"},
        {.name = "avatar", .type = FieldType::File, .writeColumn = "avatar"},
        {.name = "last_login", .type = FieldType::DateTime, .column = "u.last_login"},
        {.name = "date_joined", .type = FieldType::DateTime, .column = "t.created_at", .nullable = false},
    };
    s.search = {"first_name", "last_name", "email", "phone"};
    s.defaultOrdering = "id";
    s.extraParams = {"staff_or_sublease"};
    // staff_or_sublease=true or 1 narrows the list to members with any of the three flags; any
    // other value leaves the list unfiltered.
    s.conditions = [](const Request& req, resources::ExtraConditions& c) {
        const auto* v = req.queryValue("staff_or_sublease");
        if (v && (*v == "true" || *v == "1")) c.where.push_back("(t.is_staff OR t.is_sublease OR t.is_superuser)");
    };
    // Everyone in the company sees its staff (pickers need them); pay only those who manage users.
    s.present = [](const Request& req, Json& rec) {
        // Pay is blanked unless the caller has view_user or the row is the caller's own; e.g.
        // caller 5 still sees the salary on user 5's row.
        if (!req.caller.can("view_user") && rec["id"] != req.caller.userId) rec["salary_amount"] = nullptr;
    };
    return s;
}

ResourceDecl roleDecl() {
    auto s = ResourceDecl::on("roles");
    s.fields = {resources::idField(),
                {.name = "name", .type = FieldType::Text, .writeColumn = "name", .required = true, .nullable = false,
                 .maxLength = 150},
                {.name = "type", .type = FieldType::Text, .writeColumn = "type", .nullable = false, .maxLength = 50,
                 .defaultValue = "custom"},
                {.name = "permissions", .type = FieldType::IdList, .writeColumn = "permissions", .nullable = false,
                 .defaultValue = Json::array()}};
    s.search = {"name"};
    s.defaultOrdering = "id";
    s.plainListWithoutPage = true;
    // Every member reads the roles: the client derives the user's own rights from them.
    s.writePermissions("group");
    return s;
}

ResourceDecl inviteDecl() {
    auto s = ResourceDecl::on("invites");
    s.fields = {resources::idField(),
                {.name = "email", .type = FieldType::Text, .writeColumn = "email", .maxLength = 254},
                {.name = "is_sublease", .type = FieldType::Bool, .writeColumn = "is_sublease", .nullable = false,
                 .defaultValue = false},
                {.name = "group", .type = FieldType::Integer, .column = "t.group_id", .writeColumn = "group_id",
                 .references = "roles"},
                {.name = "points", .type = FieldType::IdList, .writeColumn = "points", .nullable = false,
                 .defaultValue = Json::array(), .references = "rental_points"},
                {.name = "status", .type = FieldType::Text, .nullable = false},
                {.name = "expires_at", .type = FieldType::DateTime, .nullable = false},
                resources::createdAtField(),
                {.name = "token_sealed", .type = FieldType::Text, .filterable = false, .orderable = false}};
    s.search = {"email"};
    s.defaultOrdering = "-id";
    s.viewPerm = "view_invite";
    s.addPerm = "add_invite";
    s.deletePerm = "delete_invite";
    s.present = [](const Request&, Json& rec) {
        // This is the same read-time expiry as InviteTokens::status.
        if (rec["status"] == "pending" && rec["expires_at"].get<std::string>() <= nowIso()) rec["status"] = "expired";
        rec["url"] = nullptr;
        // Only a pending invite carries a url, and it still holds the sealed token; withUrl later
        // replaces it with a link. token_sealed itself is always removed from the output.
        if (rec["status"] == "pending") rec["url"] = rec["token_sealed"];  // turned into a link by the route
        rec.erase("token_sealed");
    };
    return s;
}

ResourceDecl proxyDecl() {
    auto s = ResourceDecl::on("user_proxies");
    s.fields = {resources::idField(),
                {.name = "user", .type = FieldType::Integer, .column = "t.user_id", .writeColumn = "user_id",
                 .required = true, .nullable = false},
                {.name = "number", .type = FieldType::Text, .writeColumn = "number", .required = true,
                 .nullable = false, .maxLength = 50},
                {.name = "date", .type = FieldType::Date, .writeColumn = "date", .required = true, .nullable = false},
                {.name = "parent", .type = FieldType::Integer, .column = "t.parent_id", .writeColumn = "parent_id",
                 .references = "user_proxies"},
                resources::createdAtField()};
    s.search = {"number"};
    s.defaultOrdering = "-date";
    s.viewPerm = "view_userproxy";
    s.writePermissions("userproxy");
    // The holder must work for the same company.
    s.validate = [](Request& req, Json& values, bool, long long id, FieldErrors& errors) {
        // The holder must have a membership in the caller's tenant; otherwise the submitted id is
        // reported as invalid.
        if (values.contains("user_id") &&
            req.conn().query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ?",
                             {req.caller.tenantId, values["user_id"]}).empty())
            errors.add("user", Text{"invalid_pk", {values["user_id"].dump()}});
        // On update, a proxy may not name itself as its parent.
        if (id && values.contains("parent_id") && values["parent_id"] == id)
            errors.add("parent", Text{"invalid_pk", {std::to_string(id)}});
    };
    return s;
}

// Splits collected values into account columns ("users.x" -> "x") and membership columns.
void splitValues(const Json& values, Json& account, Json& membership) {
    // E.g. {"users.email": "a@b", "group_id": 3} gives account {"email": "a@b"} and membership
    // {"group_id": 3}. The 6 is the length of "users.".
    account = Json::object();
    membership = Json::object();
    for (auto& [k, v] : values.items()) {
        if (startsWith(k, "users.")) account[k.substr(6)] = v;
        else membership[k] = v;
    }
}

bool belongsElsewhere(db::Connection& conn, long long userId, long long tenantId) {
    // True when the user also has a membership in any tenant other than tenantId.
    return !conn.query("SELECT 1 FROM memberships WHERE user_id = ? AND tenant_id <> ?", {userId, tenantId}).empty();
}

// account is taken by value because password is erased from it before the UPDATE is built.
void writeAccount(Request& req, long long userId, Json account, const auth::TokenService& tokens) {
    auto& conn = req.conn();
    if (account.empty()) return;
    // An account shared with other companies is its owner's to change: its name,
    // contacts and password are the same for all of them.
    if (userId != req.caller.userId && belongsElsewhere(conn, userId, req.caller.tenantId))
        throw ApiError(403, Text{"shared_account", {}}, "permission_denied");
    // A non-string password becomes empty and fails the 8-character check. Setting a password
    // revokes all the user's tokens. The key is then erased so the raw value is not written by the
    // UPDATE below.
    if (account.contains("password")) {
        auto password = account["password"].is_string() ? account["password"].get<std::string>() : "";
        if (password.size() < 8) throw ApiError::field("password", Text{"password_short", {}});
        auth::Accounts::setPassword(conn, userId, password);
        tokens.revokeAll(conn, userId);
        account.erase("password");
    }
    if (account.contains("email")) {
        // Email is normalized first; an address that normalizes to empty is invalid.
        std::string email = auth::normalEmail(db::asText(account["email"]));
        if (email.empty()) throw ApiError::field("email", Text{"invalid_email", {}});
        auto other = auth::Accounts::findByEmail(conn, email);
        // Keeping one's own address passes; an address held by another account is a field error.
        if (other && *other != userId) throw ApiError::field("email", Text{"user_exists", {}});
        account["email"] = email;
    }
    std::string sets;
    std::vector<Json> params;
    // Builds "k1 = ?, k2 = ?" from the remaining keys with bound values. If only a password was
    // sent, sets is empty and no UPDATE runs.
    for (auto& [k, v] : account.items()) {
        sets += (sets.empty() ? "" : ", ") + k + " = ?";
        params.push_back(v);
    }
    params.push_back(userId);
    if (!sets.empty()) conn.query("UPDATE users SET " + sets + " WHERE id = ?", params);
}

void writeMembership(Request& req, long long userId, const Json& membership) {
    if (membership.empty()) return;
    std::string sets;
    std::vector<Json> params;
    for (auto& [k, v] : membership.items()) {
        sets += (sets.empty() ? "" : ", ") + k + " = ?";
        params.push_back(v);
    }
    params.push_back(req.caller.tenantId);
    params.push_back(userId);
    // The WHERE takes both tenant and user, so only this tenant's membership row is updated.
    req.conn().query("UPDATE memberships SET " + sets + " WHERE tenant_id = ? AND user_id = ?", params);
}

std::string inviteUrl(const app::Services& s, const std::string& token) {
    // Builds accountOrigin + "/invite/<token>/"; the token must be the raw one, not its hash.
    return s.config.accountOrigin + "/invite/" + token + "/";
}

bool mailInvite(Request& req, const app::Services& s, const std::string& email, const std::string& token) {
    // With no email nothing is mailed and false is returned; the link can still be copied from the
    // invite record.
    if (email.empty()) return false;
    auto tenant = req.conn().query("SELECT name FROM tenants WHERE id = ?", {req.caller.tenantId});
    // The fixed subject and body name the tenant and carry the link, and the raw token is passed
    // as the last argument.
    s.outbox.send(req.conn(), req.caller.tenantId, email, "invite", "Приглашение в Tovu",
                  "Вас пригласили в компанию «" + db::asText(tenant.scalar()) + "».\nПринять приглашение: " +
                      inviteUrl(s, token),
                  token);
    return true;
}

}  // namespace

// Declarations and the guard are function-local statics built on the first call. The lambdas
// capture engine and s by reference, so the services must outlive the router.
void registerUserRoutes(http::Router& router, const app::Services& s) {
    static const ResourceDecl users = userDecl();
    static const ResourceDecl roles = roleDecl();
    static const ResourceDecl invites = inviteDecl();
    static const ResourceDecl proxies = proxyDecl();
    static const RightsGuard guard(s.permissions);
    const auto& engine = s.engine;
    const std::string base = "/v1/crm/users/";

    // Proxies get the engine's generic routes, with their checks taken from proxyDecl.
    engine.mount(router, "v1/crm/users/proxies", proxies);
    router.add("GET", base, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, users)); });
    router.add("GET", base + "{id}/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.read(req, users, req.idParam())); });

    // Creates a brand-new account with a membership here. An email that already has an account
    // gets 409 and has to go through attach.
    router.add("POST", base, Access::Tenant, [&engine, &s](Request& req) {
        requirePermission(req, "add_user");
        FieldErrors errors;
        Json values = engine.collectValues(req, users, true, 0, errors);
        Json account, membership;
        splitValues(values, account, membership);
        std::string email = auth::normalEmail(db::asText(account.value("email", Json(""))));
        // No email at all gives "required"; an email that normalizes to empty gives
        // "invalid_email".
        if (email.empty()) throw ApiError::field("email", Text{account.contains("email") ? "invalid_email" : "required", {}});
        auto& conn = req.conn();
        if (auth::Accounts::findByEmail(conn, email))
            throw ApiError(409, Text{"user_exists", {}}, "user_exists");
        std::string password = account.contains("password") ? db::asText(account["password"]) : "";
        // An empty password is allowed; a non-empty one must have at least 8 characters.
        if (!password.empty() && password.size() < 8) throw ApiError::field("password", Text{"password_short", {}});
        // The rights checks run before the transaction opens, so a refusal writes nothing.
        guard.checkMembershipChange(req, 0, membership);
        RightsGuard::checkTerms(req, 0, membership);
        db::Transaction tx(conn);
        long long userId = auth::Accounts::create(conn, {email, password, db::asText(account.value("first_name", Json(""))),
                                                         db::asText(account.value("last_name", Json(""))),
                                                         db::asText(account.value("phone", Json("")))});
        // The membership starts as staff; writeMembership then applies the requested flags, role,
        // points and pay on top.
        auth::Accounts::addMembership(conn, req.caller.tenantId, userId, {{"is_staff", true}});
        writeMembership(req, userId, membership);
        tx.commit();
        // The response reads the new member back through the staff declaration, so pay is hidden
        // as for any list row.
        return Response::json(engine.read(req, users, userId), 201);
    });

    // Invitations: a link the invited person opens to join (signing in proves the
    // account is theirs).
    auto withUrl = [&s](Json rec) {
        // Only a string url (a pending invite's sealed token) is unsealed; an empty unseal result
        // becomes null.
        if (rec["url"].is_string()) {
            std::string token = SecretBox::unseal(rec["url"].get<std::string>());
            rec["url"] = token.empty() ? Json(nullptr) : Json(inviteUrl(s, token));
        }
        return rec;
    };
    auto issueInvite = [&engine, &s, withUrl](Request& req, Json values, const std::string& email) {
        // values holds membership terms; an empty email is stored as null.
        values["email"] = email.empty() ? Json(nullptr) : Json(email);
        std::string token = InviteTokens::newToken();
        // Only the hash is matched on lookup; the sealed copy lets administrators see the link
        // again.
        values["token_hash"] = InviteTokens::hash(token);
        values["token_sealed"] = SecretBox::seal(token);
        values["expires_at"] = isoFromSeconds(nowSeconds() + kInviteLifetime);
        values["invited_by"] = req.caller.userId;
        // The record is read back after insert so url and status come out as in the invite list,
        // and sent then reports whether a mail was queued.
        Json rec = withUrl(engine.read(req, invites, engine.insert(req, invites, values)));
        rec["sent"] = mailInvite(req, s, email, token);
        return rec;
    };

    // An existing account joins only with its owner's consent: it is sent an
    // invitation on the terms given here, and becomes a member once it accepts.
    router.add("POST", base + "attach/", Access::Tenant, [&engine, issueInvite](Request& req) {
        requirePermission(req, "add_user");
        Json body = req.jsonBody();
        auto& conn = req.conn();
        // A missing or non-string email normalizes to empty and is rejected.
        std::string email = auth::normalEmail(body.contains("email") && body["email"].is_string() ? body["email"].get<std::string>() : "");
        if (email.empty()) throw ApiError::field("email", Text{"invalid_email", {}});
        auto userId = auth::Accounts::findByEmail(conn, email);
        // Attach is only for existing accounts; an unknown email gets 404.
        if (!userId) throw ApiError(404, Text{"user_not_found", {}}, "not_found");
        // Only an active membership blocks an invite; an inactive member can be invited back.
        if (!conn.query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ? AND is_active",
                        {req.caller.tenantId, *userId}).empty())
            throw ApiError::field("email", Text{"already_member", {}});
        body.erase("email");
        // A copy of the request with the body minus email is collected, so only the membership
        // terms are checked.
        Request scoped = req;
        scoped.body = body.dump();
        FieldErrors errors;
        Json values = engine.collectValues(scoped, users, false, 0, errors);
        Json account, membership;
        splitValues(values, account, membership);  // the account itself is not touched
        // Unsent terms default to staff, not sublease, no role, no points and no pay. The points
        // default is the JSON text "[]", the form id lists take here.
        Json terms = {{"is_staff", membership.value("is_staff", Json(true))},
                      {"is_sublease", membership.value("is_sublease", Json(false))},
                      {"group_id", membership.value("group_id", Json(nullptr))},
                      {"points", membership.value("points", Json("[]"))},
                      {"salary_amount", membership.value("salary_amount", Json(nullptr))}};
        // A sublease member gets no role.
        if (db::asBool(terms["is_sublease"])) terms["group_id"] = nullptr;
        // Checked as for a new member, so every term counts as a change. The terms reach the
        // account only when the invite is accepted.
        guard.checkMembershipChange(req, 0, terms);
        RightsGuard::checkTerms(req, 0, membership);
        // 202 because the account joins only after it accepts the invitation.
        return Response::json(issueInvite(req, terms, email), 202);
    });

    auto update = [&engine, &s](Request& req) {
        long long userId = req.idParam();
        engine.read(req, users, userId);  // 404 outside the tenant
        // A member may edit their own record without change_user; checkTerms then limits which
        // fields they may touch.
        if (userId != req.caller.userId) requirePermission(req, "change_user");
        FieldErrors errors;
        Json values = engine.collectValues(req, users, false, userId, errors);
        Json account, membership;
        splitValues(values, account, membership);
        // Both checks run before any write.
        guard.checkMembershipChange(req, userId, membership);
        RightsGuard::checkTerms(req, userId, membership);
        // Account and membership writes commit together. A refusal inside writeAccount (shared
        // account, short password, taken email) throws before commit.
        db::Transaction tx(req.conn());
        writeAccount(req, userId, account, s.tokens);
        writeMembership(req, userId, membership);
        tx.commit();
        return Response::json(engine.read(req, users, userId));
    };
    // PATCH and PUT share one handler that collects only the fields sent.
    router.add("PATCH", base + "{id}/", Access::Tenant, update);
    router.add("PUT", base + "{id}/", Access::Tenant, update);

    router.add("DELETE", base + "{id}/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, "delete_user");
        long long userId = req.idParam();
        engine.read(req, users, userId);
        // Members can't remove themselves.
        if (userId == req.caller.userId) throw ApiError(403, Text{"cannot_delete_self", {}}, "permission_denied");
        // With no values, only the owner check applies, so only a superuser can remove a
        // superuser.
        guard.checkMembershipChange(req, userId, Json::object());
        // The account stays (it may work elsewhere); it leaves this company.
        req.conn().query("DELETE FROM memberships WHERE tenant_id = ? AND user_id = ?", {req.caller.tenantId, userId});
        return Response::empty(204);
    });

    // Roles.
    const std::string groups = "/v1/crm/permissions/groups/";
    router.add("GET", groups, Access::Tenant, [&engine](Request& req) { return Response::json(engine.list(req, roles)); });
    router.add("GET", groups + "{id}/", Access::Tenant,
               [&engine](Request& req) { return Response::json(engine.read(req, roles, req.idParam())); });
    // permissions arrives as JSON text. Each id must exist in the catalogue, and the caller must
    // hold all of them.
    auto checkRoleValues = [&s](Request& req, const Json& values, long long roleId) {
        if (values.contains("permissions")) {
            Json ids = Json::parse(values["permissions"].get<std::string>());
            for (const auto& id : ids)
                if (!s.permissions.byId(id.get<long long>()))
                    throw ApiError::field("permissions", Text{"invalid_pk", {id.dump()}});
            guard.checkGrant(req, ids);
        }
        // Only a superuser may edit or delete the role they hold themselves; roleId 0 marks a new
        // role.
        if (roleId && roleId == req.caller.groupId && !req.caller.isSuperuser)
            throw ApiError(403, Text{"self_rights", {}}, "permission_denied");
    };
    router.add("POST", groups, Access::Tenant, [&engine, checkRoleValues](Request& req) {
        requirePermission(req, roles.addPerm);
        FieldErrors errors;
        Json values = engine.collectValues(req, roles, true, 0, errors);
        // The checks run before the insert, so a refused role is not created.
        checkRoleValues(req, values, 0);
        return Response::json(engine.read(req, roles, engine.insert(req, roles, values)), 201);
    });
    auto patchRole = [&engine, checkRoleValues](Request& req) {
        requirePermission(req, roles.changePerm);
        long long id = req.idParam();
        // The read gives 404 for a role outside the tenant before the values are collected.
        engine.read(req, roles, id);
        FieldErrors errors;
        Json values = engine.collectValues(req, roles, false, id, errors);
        checkRoleValues(req, values, id);
        engine.write(req, roles, id, values);
        return Response::json(engine.read(req, roles, id));
    };
    router.add("PATCH", groups + "{id}/", Access::Tenant, patchRole);
    router.add("PUT", groups + "{id}/", Access::Tenant, patchRole);
    router.add("DELETE", groups + "{id}/", Access::Tenant, [&engine, checkRoleValues](Request& req) {
        long long id = req.idParam();
        engine.read(req, roles, id);
        // With empty values only the own-role check applies.
        checkRoleValues(req, Json::object(), id);
        engine.remove(req, roles, id);
        return Response::empty(204);
    });

    router.add("GET", "/v1/crm/permissions/", Access::Tenant, [&s](Request& req) {
        Json all = s.permissions.grouped();
        // Without page the whole grouped array is returned; with page it is sliced in memory.
        if (!req.hasQuery("page")) return Response::json(all);
        int page, size;
        resources::ResourceEngine::pageOf(req, page, size);
        Json slice = Json::array();
        // E.g. page 2 with size 10 gives start 10 and items 10 to 19.
        size_t start = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
        // A page past the end gets 404 from page 2 on; page 1 of an empty catalogue returns an
        // empty slice.
        if (page > 1 && start >= all.size()) throw ApiError(404, Text{"invalid_page", {}}, "invalid_page");
        for (size_t i = start; i < std::min(all.size(), start + static_cast<size_t>(size)); ++i) slice.push_back(all[i]);
        return Response::json(resources::ResourceEngine::paged(req, static_cast<long long>(all.size()), page, size, slice));
    });

    // Invitations.
    const std::string inv = "/v1/crm/invites/";
    router.add("GET", inv, Access::Tenant, [&engine, withUrl](Request& req) {
        Json page = engine.list(req, invites);
        // Each listed invite gets its link as in the single read.
        for (auto& rec : page["results"]) rec = withUrl(rec);
        return Response::json(page);
    });
    router.add("GET", inv + "{id}/", Access::Tenant, [&engine, withUrl](Request& req) {
        requirePermission(req, invites.viewPerm);
        return Response::json(withUrl(engine.read(req, invites, req.idParam())));
    });
    router.add("POST", inv, Access::Tenant, [&engine, issueInvite](Request& req) {
        requirePermission(req, invites.addPerm);
        FieldErrors errors;
        Json values = engine.collectValues(req, invites, true, 0, errors);
        std::string email;
        // A blank email is allowed: the invite is then a link to share by hand, and no mail is
        // sent.
        if (values.contains("email") && !db::asText(values["email"]).empty()) {
            email = auth::normalEmail(db::asText(values["email"]));
            if (email.empty()) throw ApiError::field("email", Text{"invalid_email", {}});
            auto userId = auth::Accounts::findByEmail(req.conn(), email);
            // Only an active membership here blocks the invite; an unknown address is invited as
            // is.
            if (userId && !req.conn().query("SELECT 1 FROM memberships WHERE tenant_id = ? AND user_id = ? AND is_active",
                                            {req.caller.tenantId, *userId}).empty())
                throw ApiError::field("email", Text{"already_member", {}});
        }
        // A sublease invite drops its role; otherwise a role that was sent is checked against the
        // caller's permissions.
        if (db::asBool(values.value("is_sublease", Json(false)))) values["group_id"] = nullptr;
        if (values.contains("group_id")) guard.checkRole(req, values["group_id"]);
        return Response::json(issueInvite(req, values, email), 201);
    });
    // Issues a new token for the invite and mails the new link when there is an email.
    router.add("POST", inv + "{id}/resend/", Access::Tenant, [&engine, &s, withUrl](Request& req) {
        requirePermission(req, invites.addPerm);
        long long id = req.idParam();
        Json rec = engine.read(req, invites, id);
        // Accepted and revoked invites can't be resent; expired ones can.
        if (rec["status"] == "accepted" || rec["status"] == "revoked")
            throw ApiError(400, Text{"invite_not_pending", {}}, "invite_not_pending");
        std::string token = InviteTokens::newToken();
        // A new hash, sealed copy and expiry replace the old ones and the status returns to
        // pending, so the previous link stops matching.
        req.conn().query("UPDATE invites SET token_hash = ?, token_sealed = ?, expires_at = ?, status = 'pending' "
                         "WHERE id = ? AND tenant_id = ?",
                         {InviteTokens::hash(token), SecretBox::seal(token), isoFromSeconds(nowSeconds() + kInviteLifetime),
                          id, req.caller.tenantId});
        rec = withUrl(engine.read(req, invites, id));
        // The mail uses the raw token from this call; the stored data holds only its hash and
        // sealed copy.
        rec["sent"] = mailInvite(req, s, db::asText(rec["email"]), token);
        return Response::json(rec);
    });
    router.add("DELETE", inv + "{id}/", Access::Tenant, [&engine](Request& req) {
        requirePermission(req, invites.deletePerm);
        long long id = req.idParam();
        engine.read(req, invites, id);
        // Revokes rather than deletes. Only pending rows change, so deleting an accepted or
        // already revoked invite still answers 204 with nothing updated.
        req.conn().query("UPDATE invites SET status = 'revoked' WHERE id = ? AND tenant_id = ? AND status = 'pending'",
                         {id, req.caller.tenantId});
        return Response::empty(204);
    });
}

}  // namespace tovu::users
