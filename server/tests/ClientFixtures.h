// Small helpers shared by the clients suites.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/Time.h"
#include "support/TestService.h"

namespace tovu::test::clients {

using nlohmann::json;

// A phone of the given number, valid in Kazakhstan and unlike the demo clients' ones.
inline std::string phone(int n) { return "+7776" + std::to_string(1000000 + n); }

inline json createClient(const Session& s, const json& body) {
    auto r = s.post("/v1/crm/clients/", body);
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json();
}

inline std::string clientPath(long long id) { return "/v1/crm/clients/" + std::to_string(id) + "/"; }

// List query limited to clients created by the running test (the demo tenant's
// own clients are weeks old).
inline std::string recent() { return "created_at__gte=" + isoFromSeconds(nowSeconds() - 86400); }

inline std::set<long long> ids(const json& page) {
    std::set<long long> out;
    for (const auto& r : page.is_array() ? page : page["results"]) out.insert(r["id"].get<long long>());
    return out;
}

// A staff member of `owner`'s tenant in one of the standard roles, signed in.
inline Session member(const Session& owner, const std::string& roleType) {
    long long role = 0;
    for (auto& r : owner.get("/v1/crm/permissions/groups/").json())
        if (r["type"] == roleType) role = r["id"];
    std::string email = "clients." + std::to_string(owner.tenantId) + "." + roleType + "@example.com";
    auto r = owner.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"first_name", "Сотрудник"},
                                           {"group", role}});
    if (r.status != 201) throw std::runtime_error("cannot create staff: " + r.body);
    auto s = Session::login(email, "password-123");
    s.tenantId = owner.tenantId;
    return s;
}

}  // namespace tovu::test::clients
