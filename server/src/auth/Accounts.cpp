/*
 * Stores user accounts and their tenant memberships through direct SQL on the users and
 * memberships tables. Accounts are created with a hashed password and found by exact email, and
 * their password can be replaced. addMembership either reactivates and overwrites an existing
 * membership row for the same tenant and user, or inserts a new one. Membership flags arrive as a
 * JSON object, and absent or ill-typed values fall back to defaults.
 */
#include "auth/Accounts.h"

#include "auth/PasswordHasher.h"
#include "db/Connection.h"

namespace tovu::auth {

long long Accounts::create(db::Connection& conn, const NewUser& u) {
    // An empty password stores an empty hash instead of hashing "".
    std::string hash = u.password.empty() ? "" : PasswordHasher::hash(u.password);
    auto r = conn.query(
        "INSERT INTO users (email, password_hash, first_name, last_name, phone) VALUES (?, ?, ?, ?, ?) RETURNING id",
        {u.email, hash, u.firstName, u.lastName, u.phone});
    return db::asInt(r.scalar());
}

std::optional<long long> Accounts::findByEmail(db::Connection& conn, const std::string& email) {
    // Exact comparison, so callers must pass an email already in normal form.
    auto r = conn.query("SELECT id FROM users WHERE email = ?", {email});
    if (r.empty()) return std::nullopt;
    return db::asInt(r.scalar());
}

void Accounts::setPassword(db::Connection& conn, long long userId, const std::string& password) {
    conn.query("UPDATE users SET password_hash = ? WHERE id = ?", {PasswordHasher::hash(password), userId});
}

void Accounts::addMembership(db::Connection& conn, long long tenantId, long long userId, const nlohmann::json& f) {
    // Only a JSON boolean counts. A missing key or a value like "yes" or 1 yields the default d.
    auto flag = [&](const char* k, bool d) { return f.contains(k) && f[k].is_boolean() ? f[k].get<bool>() : d; };
    nlohmann::json group = f.contains("group") ? f["group"] : nlohmann::json(nullptr);
    nlohmann::json points = f.contains("points") && f["points"].is_array() ? f["points"] : nlohmann::json::array();
    nlohmann::json salary = f.contains("salary_amount") ? f["salary_amount"] : nlohmann::json(nullptr);
    bool superuser = flag("is_superuser", false);
    bool sublease = flag("is_sublease", false);
    // The default follows is_sublease, so {"is_sublease": true} alone gives is_staff false, and {}
    // gives is_staff true.
    bool staff = flag("is_staff", !sublease);
    auto existing = conn.query("SELECT id FROM memberships WHERE tenant_id = ? AND user_id = ?", {tenantId, userId});
    // A row is found whether or not it is active, and updating it sets is_active back to true.
    if (!existing.empty()) {
        conn.query("UPDATE memberships SET is_active = ?, is_superuser = ?, is_staff = ?, is_sublease = ?, "
                   "group_id = ?, points = ?, salary_amount = ? WHERE id = ?",
                   {true, superuser, staff, sublease, group, points.dump(), salary, existing.scalar()});
        return;
    }
    // Only the insert fills point, using the first entry of points, so points [3, 7] store "[3,7]"
    // with point 3. Empty points give point null.
    conn.query("INSERT INTO memberships (tenant_id, user_id, is_superuser, is_staff, is_sublease, group_id, point, "
               "points, salary_amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {tenantId, userId, superuser, staff, sublease, group,
                points.empty() ? nlohmann::json(nullptr) : points[0], points.dump(), salary});
}

}  // namespace tovu::auth
