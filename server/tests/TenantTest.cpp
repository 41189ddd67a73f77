// Tenants: the user's list, the current account, and isolation between tenants.
#include <gtest/gtest.h>

#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

// The tenant list answers a bare array without paging parameters and a paged object with count,
// next and results when page is given.
TEST(Tenants, ListIsPlainWithoutPageAndPagedWithIt) {
    auto s = Session::demo();
    // A tenant of 0 sends the call without a tenant, which this user-level route accepts.
    auto plain = s.get("/v1/tenant/", 0).json();
    ASSERT_TRUE(plain.is_array());
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]["id"], s.tenantId);
    // The URL-encoded search term matches the demo tenant's name, so there is one result and no
    // next page.
    auto paged = s.get("/v1/tenant/?page=1&pageSize=30&search=%D0%B4%D0%B5%D0%BC%D0%BE", 0).json();
    EXPECT_EQ(paged["count"], 1);
    EXPECT_TRUE(paged["next"].is_null());
    EXPECT_EQ(paged["results"][0]["name"], "Демо-прокат");
}

// A tenant-scoped route refuses with tenant_required when no tenant is sent, and with 403 and
// another code for a tenant the user does not belong to or one that does not exist.
TEST(Tenants, TenantScopedCallsNeedATenantOfTheUser) {
    auto a = Session::demo();
    auto b = Session::demo();
    auto none = a.get("/v1/tenant/account/", 0);
    EXPECT_EQ(none.status, 403);
    EXPECT_EQ(none.json()["code"], "tenant_required");
    auto foreign = a.get("/v1/tenant/account/", b.tenantId);
    EXPECT_EQ(foreign.status, 403);
    EXPECT_NE(foreign.json()["code"], "tenant_required");
    EXPECT_EQ(a.get("/v1/tenant/account/", 999999).status, 403);
    EXPECT_EQ(a.send("GET", "/v1/tenant/account/", "", -1).status, 200);
    auto mine = a.get("/v1/tenant/account/").json();
    EXPECT_EQ(mine["id"], a.tenantId);
    EXPECT_EQ(mine["type_code"], "default");
}

// Creating a tenant adds it to the user's list and makes the user a superuser there; a body with
// only a business field is refused.
TEST(Tenants, CreateMakesTheUserItsOwner) {
    auto s = Session::demo();
    auto r = s.post("/v1/tenant/", {{"name", "Прокат камер"}, {"business", "transport"}, {"modules", {"rent"}},
                                    {"extra", {{"pains", {"debts"}}}}}, 0);
    ASSERT_EQ(r.status, 201) << r.body;
    long long id = r.json()["id"];
    EXPECT_EQ(s.get("/v1/tenant/", 0).json().size(), 2u);
    auto account = s.get("/v1/tenant/account/", id).json();
    EXPECT_EQ(account["business"], "transport");
    auto profile = s.get("/v1/auth/profile/", id).json();
    EXPECT_EQ(profile["is_superuser"], true);
    EXPECT_EQ(s.post("/v1/tenant/", {{"business", "boats"}}, 0).status, 400);
}

// Company types are looked up by code; patching the account with a type id switches type_code, and
// an unknown type id gives 400.
TEST(Tenants, AccountPatchAndCompanyTypes) {
    auto s = Session::demo();
    auto types = s.get("/v1/tenant/company_types/", 0).json();
    ASSERT_TRUE(types.is_array());
    long long taxi = 0;
    for (auto& t : types)
        if (t["code"] == "taxi") taxi = t["id"];
    ASSERT_GT(taxi, 0);
    auto r = s.patch("/v1/tenant/account/", {{"name", "Такси-парк"}, {"type", taxi}});
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["type_code"], "taxi");
    EXPECT_EQ(s.patch("/v1/tenant/account/", {{"type", 99999}}).status, 400);
}

// Onboarding steps are listed in the order posted; /exists/ answers true and echoes the request's
// Origin in the CORS header.
TEST(Tenants, OnboardingStepsAndExists) {
    auto s = Session::demo();
    EXPECT_EQ(s.post("/v1/tenant/onboarding/", {{"step", "company"}, {"personal", false}}).status, 201);
    EXPECT_EQ(s.post("/v1/tenant/onboarding/", {{"step", "tour"}, {"personal", true}}).status, 201);
    auto steps = s.get("/v1/tenant/onboarding/").json();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["step"], "company");
    auto exists = s.http.send("GET", "/exists/", "", {{"Origin", "tovu-app://localhost"}});
    EXPECT_EQ(exists.status, 200);
    EXPECT_EQ(exists.json()["exists"], true);
    EXPECT_EQ(exists.header("access-control-allow-origin"), "tovu-app://localhost");
}
