/*
 * Builds a whole demo tenant in one transaction: an owner account, a tenant of the video company
 * type, rental points, three staff members, and the clients, catalog, sets and orders seeders. It
 * returns the owner's email, password and tenant id.
 */
#include "demo/DemoSeeder.h"

#include "auth/Accounts.h"
#include "catalog/CatalogDemo.h"
#include "catalog/SetDemo.h"
#include "clients/ClientDemo.h"
#include "common/Random.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "orders/OrderDemo.h"
#include "tenants/TenantSetup.h"

namespace tovu::demo {

using Json = nlohmann::json;

Json DemoSeeder::create(db::Connection& conn, const users::PermissionCatalog& catalog,
                        const std::string& ownerPassword) {
    // An empty ownerPassword makes one with randomPassword of length 16; the return value is the
    // caller's only copy of it.
    std::string password = ownerPassword.empty() ? randomPassword(16) : ownerPassword;
    // A lowercased eight-character tag goes into every email address so that repeated demos get
    // different addresses.
    std::string tag = toLowerUtf8(randomPassword(8));
    std::string email = "owner." + tag + "@demo.tovu.cloud";

    // Everything below commits together; any throw, such as a unique clash on an email, rolls the
    // whole demo back in the Transaction's destructor.
    db::Transaction tx(conn);
    long long ownerId = auth::Accounts::create(conn, {email, password, "Алия", "Демо", "+77010000000"});
    // scalar gives null when no such type exists, and that null is passed on as the tenant's type.
    auto type = conn.query("SELECT id FROM company_types WHERE code = 'video'").scalar();
    long long tenantId = tenants::TenantSetup::create(
        conn, catalog,
        {{"name", "Демо-прокат"}, {"type", type}, {"business", "inventory"}, {"is_demo", true},
         {"modules", {"rent", "client", "finance"}}},
        ownerId);
    conn.query("INSERT INTO rental_points (tenant_id, name, address) VALUES (?, ?, ?)",
               {tenantId, "Пункт выдачи на Абая", "Алматы, пр. Абая, 10"});
    // Any of this tenant's points whose address is still empty gets this address; the point
    // inserted just above already has one and stays unchanged.
    conn.query("UPDATE rental_points SET address = ? WHERE tenant_id = ? AND address = ''",
               {"Алматы, ул. Толе би, 55", tenantId});
    Json points = Json::array();
    // Collects the tenant's point ids, oldest first. The first is stored in point, and the whole
    // list, dumped as JSON text, in points.
    for (auto& r : conn.query("SELECT id FROM rental_points WHERE tenant_id = ? ORDER BY id", {tenantId}).rows)
        points.push_back(r[0]);
    conn.query("UPDATE memberships SET point = ?, points = ? WHERE tenant_id = ? AND user_id = ?",
               {points[0], points.dump(), tenantId, ownerId});

    // Staff to explore; their accounts cannot sign in until they set a password.
    Json roles = tenants::TenantSetup::roleIds(conn, tenantId);
    struct Staff {
        const char* first;
        const char* last;
        const char* role;
        const char* salary;
    };
    // Each role name is looked up with operator[] on roles, so a name that roleIds did not return
    // yields null as the group.
    const Staff staff[] = {{"Ерлан", "Менеджеров", "manager", "250000.00"},
                           {"Дана", "Кассирова", "cashier", "200000.00"},
                           {"Тимур", "Курьеров", "courier", "180000.00"}};
    int n = 0;
    for (const auto& st : staff) {
        std::string staffEmail = std::string(st.role) + "." + tag + "@demo.tovu.cloud";
        // The pre-increment ends the phone numbers in 1, 2 and 3; the empty password is what the
        // comment above relies on.
        long long id = auth::Accounts::create(conn, {staffEmail, "", st.first, st.last, "+7701000000" + std::to_string(++n)});
        auth::Accounts::addMembership(conn, tenantId, id,
                                      {{"is_staff", true}, {"group", roles[st.role]}, {"points", points},
                                       {"salary_amount", st.salary}});
    }
    clients::ClientDemo::seed(conn, tenantId);
    catalog::CatalogDemo::seed(conn, tenantId, ownerId);
    catalog::SetDemo::seed(conn, tenantId);
    orders::OrderDemo::seed(conn, tenantId, ownerId);
    // Nothing is stored until this point; an exception from any seeder above leaves no trace of
    // the demo.
    tx.commit();
    return {{"email", email}, {"password", password}, {"tenant_id", tenantId}};
}

}  // namespace tovu::demo
