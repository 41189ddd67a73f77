// Staff users, roles, permissions and invitations, with the rights each needs.
#include <gtest/gtest.h>

#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Returns the id of the first tenant role of the given type, or 0 when none matches, which callers
// send on unchanged.
long long roleOfType(const Session& s, const std::string& type) {
    for (auto& r : s.get("/v1/crm/permissions/groups/").json())
        if (r["type"] == type) return r["id"];
    return 0;
}

// A staff member of `owner`'s tenant in the given role, signed in.
Session member(const Session& owner, const std::string& roleType) {
    // The address is built from the tenant id and role type, so members of different demo tenants
    // and roles do not collide.
    std::string email = "staff." + std::to_string(owner.tenantId) + "." + roleType + "@example.com";
    auto r = owner.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"first_name", "Сотрудник"},
                                           {"group", roleOfType(owner, roleType)}});
    if (r.status != 201) throw std::runtime_error("cannot create staff: " + r.body);
    auto s = Session::login(email, "password-123");
    // The logged-in session is pointed at the owner's tenant so its calls act there.
    s.tenantId = owner.tenantId;
    return s;
}

// Accepts the invitation of an `attach/` or `invites/` answer with the given password
// (and e-mail, for a link made without one).
Reply accept(const json& invitation, const std::string& password, const std::string& email = "") {
    std::string url = invitation["url"];
    // Takes the text after "/invite/" (8 characters), then drops the trailing slash:
    // ".../invite/abc/" gives "abc".
    std::string token = url.substr(url.find("/invite/") + 8);
    token.pop_back();  // the link ends with "/"
    json body = {{"password", password}};
    if (!email.empty()) body["email"] = email;
    // Sent through the bare client, with no session token or tenant, so acceptance rests only on
    // the token and password.
    return TestService::instance().client().send("POST", "/v1/auth/invite/" + token + "/accept/", body.dump());
}

}  // namespace

TEST(Users, ListShowsStaffOfTheTenant) {
    auto s = Session::demo();
    // Counts staff across the tenant with a page large enough to hold all of them.
    auto page = s.get("/v1/crm/users/?staff_or_sublease=true&is_active=&page=1&pageSize=100").json();
    EXPECT_EQ(page["count"], 4);  // the owner and three staff
    // The URL-encoded search term matches exactly one staff member.
    auto found = s.get("/v1/crm/users/?search=%D0%BA%D0%B0%D1%81%D1%81%D0%B8%D1%80").json();
    EXPECT_EQ(found["count"], 1);
    EXPECT_EQ(s.get("/v1/crm/users/" + std::to_string(s.userId) + "/").json()["is_superuser"], true);
    auto other = Session::demo();
    // Another tenant's user is reported as missing, not forbidden.
    EXPECT_EQ(other.get("/v1/crm/users/" + std::to_string(s.userId) + "/").status, 404);
}

// An account made in tenant A can join B only by attach and acceptance; B then manages its own
// membership but not the account's password, and removing it from B leaves it in A.
TEST(Users, CreateConflictsAttachAndDelete) {
    auto a = Session::demo();
    auto b = Session::demo();
    auto created = a.post("/v1/crm/users/", {{"email", "Shared.Person@Example.com"}, {"first_name", "Общий"},
                                             {"password", "password-123"}, {"salary_amount", "150000"}});
    ASSERT_EQ(created.status, 201) << created.body;
    // The e-mail is stored in lower case, which is why B's create with the lower-case address
    // conflicts.
    EXPECT_EQ(created.json()["email"], "shared.person@example.com");
    // Money comes back as a string with two decimals: "150000" gives "150000.00", and "1.5" later
    // gives "1.50".
    EXPECT_EQ(created.json()["salary_amount"], "150000.00");
    auto conflict = b.post("/v1/crm/users/", {{"email", "shared.person@example.com"}});
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(conflict.json()["code"], "user_exists");
    auto attached = b.post("/v1/crm/users/attach/", {{"email", "shared.person@example.com"}, {"group", nullptr},
                                                     {"points", json::array()}, {"is_staff", true}});
    ASSERT_EQ(attached.status, 202) << attached.body;
    ASSERT_EQ(accept(attached.json(), "password-123").status, 200);
    long long id = created.json()["id"];
    // Attaching an account that already belongs to B is refused with 400.
    EXPECT_EQ(b.post("/v1/crm/users/attach/", {{"email", "shared.person@example.com"}}).status, 400);
    // The account works for two companies: neither may change its password.
    EXPECT_EQ(b.patch("/v1/crm/users/" + std::to_string(id) + "/", {{"password", "another-pass"}}).status, 403);
    EXPECT_EQ(b.patch("/v1/crm/users/" + std::to_string(id) + "/", {{"salary_amount", "1.5"}}).json()["salary_amount"], "1.50");
    // Deleting in B removes only B's membership; A still sees the user, and an owner cannot delete
    // their own record.
    EXPECT_EQ(b.del("/v1/crm/users/" + std::to_string(id) + "/").status, 204);
    EXPECT_EQ(a.get("/v1/crm/users/" + std::to_string(id) + "/").status, 200);  // still in A
    EXPECT_EQ(a.del("/v1/crm/users/" + std::to_string(a.userId) + "/").status, 403);
}

TEST(Users, PermissionsAreEnforcedAndRightsCannotBeRaised) {
    auto owner = Session::demo();
    // A cashier may read settings and staff, sees no salary, and is refused with 403 on every
    // change listed below.
    auto cashier = member(owner, "cashier");
    // A cashier reads settings and staff but changes neither.
    EXPECT_EQ(cashier.get("/v1/crm/settings/").status, 200);
    EXPECT_EQ(cashier.get("/v1/crm/users/").status, 200);
    EXPECT_TRUE(cashier.get("/v1/crm/users/" + std::to_string(owner.userId) + "/").json()["salary_amount"].is_null());
    struct Call {
        std::string method, path;
        json body;
    };
    const Call refused[] = {
        {"PATCH", "/v1/crm/settings/", {{"feature_set", false}}},
        {"POST", "/v1/crm/users/", {{"email", "new.one@example.com"}}},
        {"PATCH", "/v1/crm/users/" + std::to_string(owner.userId) + "/", {{"first_name", "x"}}},
        {"DELETE", "/v1/crm/users/" + std::to_string(owner.userId) + "/", nullptr},
        {"POST", "/v1/crm/permissions/groups/", {{"name", "Все права"}}},
        {"POST", "/v1/crm/rental_points/", {{"name", "Новый"}}},
        {"POST", "/v1/crm/invites/", {{"email", "x@example.com"}}},
        {"GET", "/v1/crm/invites/", nullptr},
        {"POST", "/v1/crm/integrations/shop/connect/", json::object()},
        {"PATCH", "/v1/tenant/account/", {{"name", "Моя компания"}}},
    };
    for (const auto& c : refused) {
        // A null body is sent as an empty string; the tenant argument -1 is the same one the
        // tenant tests use for a successful call.
        auto r = cashier.send(c.method, c.path, c.body.is_null() ? "" : c.body.dump(), -1);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.body;
    }
    // Own rights stay as they are.
    long long admin = roleOfType(owner, "admin");
    EXPECT_EQ(cashier.patch("/v1/crm/users/" + std::to_string(cashier.userId) + "/", {{"group", admin}}).status, 403);
    EXPECT_EQ(cashier.patch("/v1/crm/users/" + std::to_string(cashier.userId) + "/", {{"is_superuser", true}}).status, 403);
    EXPECT_EQ(cashier.patch("/v1/crm/users/" + std::to_string(cashier.userId) + "/", {{"first_name", "Дана"}}).status, 200);
    // Only the name change went through; the cashier is still not a superuser.
    EXPECT_EQ(cashier.get("/v1/auth/profile/").json()["is_superuser"], false);

    // A manager of users may not hand out rights beyond their own.
    auto conn = TestService::instance().connect();
    long long cashierRole = roleOfType(owner, "cashier");
    // Each catalogue entry groups permissions by model; ids keeps only those of the user and group
    // models.
    auto catalogue = owner.get("/v1/crm/permissions/").json();
    json ids = json::array();
    for (auto& entry : catalogue)
        for (auto& p : entry["permissions"])
            if (entry["model"] == "user" || entry["model"] == "group") ids.push_back(p["id"]);
    auto hr = owner.post("/v1/crm/permissions/groups/", {{"name", "Кадры"}, {"permissions", ids}});
    ASSERT_EQ(hr.status, 201) << hr.body;
    auto manager = member(owner, "manager");
    ASSERT_EQ(owner.patch("/v1/crm/users/" + std::to_string(manager.userId) + "/", {{"group", hr.json()["id"]}}).status, 200);
    // The manager holds only user and group rights, so granting the admin role or superuser status
    // and editing the owner are refused.
    EXPECT_EQ(manager.patch("/v1/crm/users/" + std::to_string(cashier.userId) + "/", {{"group", admin}}).status, 403);
    EXPECT_EQ(manager.patch("/v1/crm/users/" + std::to_string(cashier.userId) + "/", {{"is_superuser", true}}).status, 403);
    EXPECT_EQ(manager.patch("/v1/crm/users/" + std::to_string(owner.userId) + "/", {{"first_name", "x"}}).status, 403);
    // Setting the cashier role to permissions the manager holds is allowed; adding any permission
    // beyond them is refused, and so is renaming the manager's own role.
    EXPECT_EQ(manager.patch("/v1/crm/permissions/groups/" + std::to_string(cashierRole) + "/", {{"permissions", ids}}).status, 200);
    auto allIds = json::array();
    for (auto& entry : catalogue)
        for (auto& p : entry["permissions"]) allIds.push_back(p["id"]);
    EXPECT_EQ(manager.patch("/v1/crm/permissions/groups/" + std::to_string(cashierRole) + "/", {{"permissions", allIds}}).status, 403);
    EXPECT_EQ(manager.patch("/v1/crm/permissions/groups/" + hr.json()["id"].dump() + "/", {{"name", "x"}}).status, 403);
    // An unknown permission id is a validation error, even for the owner.
    EXPECT_EQ(owner.post("/v1/crm/permissions/groups/", {{"name", "x"}, {"permissions", {999999}}}).status, 400);
}

// The role list is a plain array of four, paged only when page is given; deleting the courier role
// leaves no user pointing at it.
TEST(Users, RolesListIsPlainAndDeletingARoleFreesItsMembers) {
    auto owner = Session::demo();
    auto roles = owner.get("/v1/crm/permissions/groups/").json();
    ASSERT_TRUE(roles.is_array());
    EXPECT_EQ(roles.size(), 4u);
    auto paged = owner.get("/v1/crm/permissions/groups/?page=1").json();
    EXPECT_EQ(paged["count"], 4);
    long long courier = roleOfType(owner, "courier");
    EXPECT_EQ(owner.del("/v1/crm/permissions/groups/" + std::to_string(courier) + "/").status, 204);
    auto users = owner.get("/v1/crm/users/?pageSize=100").json();
    for (auto& u : users["results"]) EXPECT_NE(u["group"], courier);
}

// An avatar sent as multipart form data is stored and served back byte for byte under /media/, and
// the profile shows the same URL.
TEST(Users, AvatarTravelsAsFormDataAfterTheJsonSave) {
    auto owner = Session::demo();
    std::string body = "--B0\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"me.png\"\r\n"
                       "Content-Type: image/png\r\n\r\nPNGDATA\r\n--B0--\r\n";
    auto r = owner.http.send("PATCH", "/v1/crm/users/" + std::to_string(owner.userId) + "/", body,
                             {{"Authorization", "Bearer " + owner.access},
                              {"X-Tenant-Id", std::to_string(owner.tenantId)},
                              {"Content-Type", "multipart/form-data; boundary=B0"}});
    ASSERT_EQ(r.status, 200) << r.body;
    std::string avatar = r.json()["avatar"];
    // Only the path from "/media/" on is requested from the test server.
    auto file = owner.http.send("GET", avatar.substr(avatar.find("/media/")));
    EXPECT_EQ(file.body, "PNGDATA");
    EXPECT_EQ(owner.get("/v1/auth/profile/").json()["avatar"], avatar);
}

// Powers of attorney belong to a user of the same tenant, need a year-month-day date and are
// invisible to other tenants.
TEST(Users, PowersOfAttorneyBelongToStaffOfTheTenant) {
    auto owner = Session::demo();
    auto other = Session::demo();
    auto first = owner.post("/v1/crm/users/proxies/", {{"user", owner.userId}, {"number", "12"}, {"date", "2026-01-15"}});
    ASSERT_EQ(first.status, 201) << first.body;
    auto second = owner.post("/v1/crm/users/proxies/", {{"user", owner.userId}, {"number", "13"}, {"date", "2026-02-01"},
                                                        {"parent", first.json()["id"]}});
    ASSERT_EQ(second.status, 201) << second.body;
    auto list = owner.get("/v1/crm/users/proxies/?user=" + std::to_string(owner.userId)).json();
    EXPECT_EQ(list["count"], 2);
    // The list puts the later proxy, number 13, first.
    EXPECT_EQ(list["results"][0]["number"], "13");
    EXPECT_EQ(owner.post("/v1/crm/users/proxies/", {{"user", other.userId}, {"number", "1"}, {"date", "2026-01-01"}}).status, 400);
    EXPECT_EQ(owner.post("/v1/crm/users/proxies/", {{"user", owner.userId}, {"number", "1"}, {"date", "15.01.2026"}}).status, 400);
    EXPECT_EQ(other.get("/v1/crm/users/proxies/" + first.json()["id"].dump() + "/").status, 404);
}

// A cashier may change their own name, surname and phone, but not their pay or rental points; the
// owner's view confirms the refused fields stayed empty.
TEST(Users, OwnRecordKeepsToPersonalDataAndPayNeedsItsRight) {
    auto owner = Session::demo();
    auto cashier = member(owner, "cashier");
    long long point = owner.get("/v1/crm/rental_points/?pageSize=1").json()["results"][0]["id"];
    const std::string self = "/v1/crm/users/" + std::to_string(cashier.userId) + "/";
    struct Case {
        json body;
        int status;
    };
    const Case cases[] = {
        {{{"first_name", "Дана"}, {"last_name", "Ким"}, {"phone", "+77010000000"}}, 200},
        {{{"salary_amount", "999999"}}, 403},
        {{{"points", json::array({point})}}, 403},
        {{{"point", point}}, 403},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cashier.patch(self, c.body).status, c.status) << c.body.dump();
    auto row = owner.get(self).json();
    EXPECT_TRUE(row["salary_amount"].is_null());
    EXPECT_EQ(row["points"], json::array());
    EXPECT_TRUE(row["point"].is_null());

    // Managing staff does not include their pay.
    auto catalogue = owner.get("/v1/crm/permissions/").json();
    json ids = json::array();
    for (auto& entry : catalogue)
        for (auto& p : entry["permissions"])
            if (entry["model"] == "user") ids.push_back(p["id"]);
    auto hr = owner.post("/v1/crm/permissions/groups/", {{"name", "Кадры без зарплат"}, {"permissions", ids}});
    ASSERT_EQ(hr.status, 201) << hr.body;
    auto manager = member(owner, "manager");
    ASSERT_EQ(owner.patch("/v1/crm/users/" + std::to_string(manager.userId) + "/", {{"group", hr.json()["id"]}}).status, 200);
    EXPECT_EQ(manager.patch(self, {{"points", json::array({point})}}).status, 200);
    EXPECT_EQ(manager.patch(self, {{"salary_amount", "1"}}).status, 403);
    EXPECT_EQ(manager.post("/v1/crm/users/", {{"email", "paid." + std::to_string(owner.tenantId) + "@example.com"},
                                              {"salary_amount", "1"}}).status, 403);
    EXPECT_EQ(owner.patch(self, {{"salary_amount", "120000"}}).json()["salary_amount"], "120000.00");
}

// Attaching an existing account to B only makes a pending invitation; B sees nothing until the
// account's own password accepts it, after which the role and pay from the attach request apply.
TEST(Users, AnExistingAccountJoinsAnotherCompanyOnlyByItsOwnConsent) {
    auto a = Session::demo();
    auto b = Session::demo();
    const std::string person = "/v1/crm/users/" + std::to_string(a.userId) + "/";
    long long manager = roleOfType(b, "manager");
    auto attached = b.post("/v1/crm/users/attach/", {{"email", a.email}, {"group", manager}, {"points", json::array()},
                                                     {"salary_amount", "50000"}, {"is_staff", true}});
    ASSERT_EQ(attached.status, 202) << attached.body;
    EXPECT_EQ(attached.json()["status"], "pending");
    // Until the owner of the account accepts, the account is none of B's business.
    EXPECT_EQ(b.get(person).status, 404);
    EXPECT_EQ(b.patch(person, {{"first_name", "Чужой"}}).status, 404);
    // A wrong password is refused, leaving the invitation usable for the right one.
    EXPECT_EQ(accept(attached.json(), "wrong-password").status, 400);
    ASSERT_EQ(accept(attached.json(), a.password).status, 200);
    auto joined = b.get(person).json();
    EXPECT_EQ(joined["group"], manager);
    EXPECT_EQ(joined["salary_amount"], "50000.00");
    EXPECT_EQ(joined["is_superuser"], false);
    // The shared account's name and contacts are its owner's, not either company's.
    for (const json& change : {json{{"first_name", "Чужой"}}, json{{"last_name", "Чужой"}}, json{{"phone", "+70000000000"}}})
        EXPECT_EQ(b.patch(person, change).status, 403) << change.dump();
    // Pay belongs to B's membership, so B may change it while the account's name and contacts stay
    // the account owner's.
    EXPECT_EQ(b.patch(person, {{"salary_amount", "60000"}}).status, 200);  // the membership is B's own
    EXPECT_EQ(a.patch(person, {{"first_name", "Сам"}}).status, 200);

    // An owner who opens a link to their own company stays its owner.
    auto before = a.get(person).json();
    // The link is made without an e-mail, so accepting it supplies the address along with the
    // password.
    auto link = a.post("/v1/crm/invites/", {{"group", roleOfType(a, "cashier")}});
    ASSERT_EQ(link.status, 201) << link.body;
    ASSERT_EQ(accept(link.json(), a.password, a.email).status, 200);
    auto after = a.get(person).json();
    // Accepting a link into their own tenant leaves the owner a superuser with the same role as
    // before.
    EXPECT_EQ(after["is_superuser"], true);
    EXPECT_EQ(after["group"], before["group"]);
}
