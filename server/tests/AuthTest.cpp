// Sign-in, token rotation, sign-out and the profile, through the real HTTP API.
#include <gtest/gtest.h>

#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

TEST(Auth, LoginAnswersTokensAndTenant) {
    auto s = Session::demo();
    EXPECT_FALSE(s.access.empty());
    EXPECT_FALSE(s.refresh.empty());
    EXPECT_GT(s.tenantId, 0);
    auto http = TestService::instance().client();
    // A wrong password answers 401 with a string detail.
    auto bad = http.send("POST", "/v1/auth/login/", json{{"username", s.email}, {"password", "wrong-password"}}.dump());
    EXPECT_EQ(bad.status, 401);
    EXPECT_TRUE(bad.json()["detail"].is_string());
    // An unknown user with English Accept-Language gets this exact English message.
    auto unknown = http.send("POST", "/v1/auth/login/", json{{"username", "nobody@example.com"}, {"password", "x"}}.dump(),
                             {{"Accept-Language", "en"}});
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(unknown.json()["detail"], "No active account found with the given credentials");
    // An empty body answers 400 with an array of errors under the missing field's name.
    auto missing = http.send("POST", "/v1/auth/login/", "{}");
    EXPECT_EQ(missing.status, 400);
    EXPECT_TRUE(missing.json()["username"].is_array());
}

TEST(Auth, RefreshRotatesAndRefusesTheUsedToken) {
    auto s = Session::demo();
    auto first = s.http.send("POST", "/v1/auth/refresh/", json{{"refresh", s.refresh}}.dump());
    ASSERT_EQ(first.status, 200) << first.body;
    std::string newRefresh = first.json()["refresh"];
    EXPECT_NE(newRefresh, s.refresh);
    // After one use, the old refresh token is refused with 401 and code token_not_valid.
    auto again = s.http.send("POST", "/v1/auth/refresh/", json{{"refresh", s.refresh}}.dump());
    EXPECT_EQ(again.status, 401);
    EXPECT_EQ(again.json()["code"], "token_not_valid");
    // The new access token works; the rotated refresh token works once more.
    Session next = s;
    next.access = first.json()["access"];
    EXPECT_EQ(next.get("/v1/auth/profile/").status, 200);
    EXPECT_EQ(s.http.send("POST", "/v1/auth/refresh/", json{{"refresh", newRefresh}}.dump()).status, 200);
    // An access token is not a refresh token.
    EXPECT_EQ(s.http.send("POST", "/v1/auth/refresh/", json{{"refresh", s.access}}.dump()).status, 401);
}

TEST(Auth, LogoutRevokesTheRefreshToken) {
    auto s = Session::demo();
    // After logout the same refresh token answers 401 token_not_valid on refresh.
    auto out = s.post("/v1/auth/logout/", {{"refresh", s.refresh}});
    EXPECT_EQ(out.status, 200);
    auto refresh = s.http.send("POST", "/v1/auth/refresh/", json{{"refresh", s.refresh}}.dump());
    EXPECT_EQ(refresh.status, 401);
    EXPECT_EQ(refresh.json()["code"], "token_not_valid");
}

TEST(Auth, InvalidAccessTokensAnswer401TokenNotValid) {
    auto s = Session::demo();
    // The tokens are plain garbage, the access token with its last two characters replaced, and a
    // refresh token used as an access token.
    for (std::string token : {std::string("garbage"), s.access.substr(0, s.access.size() - 2) + "xx", s.refresh}) {
        Session forged = s;
        forged.access = token;
        auto r = forged.get("/v1/auth/profile/");
        EXPECT_EQ(r.status, 401) << token;
        EXPECT_EQ(r.json()["code"], "token_not_valid");
    }
    // A request with no token at all also answers 401.
    auto none = s.http.send("GET", "/v1/auth/profile/");
    EXPECT_EQ(none.status, 401);
}

TEST(Auth, DeletedUserAnswersUserNotFound) {
    auto s = Session::demo();
    auto conn = TestService::instance().connect();
    // Deleting the user row directly leaves a still-valid token, which must now answer
    // user_not_found.
    conn->query("DELETE FROM users WHERE id = ?", {s.userId});
    auto r = s.get("/v1/auth/profile/");
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.json()["code"], "user_not_found");
}

TEST(Auth, ProfileShowsMembershipAndKeepsUiSettings) {
    auto s = Session::demo();
    auto p = s.get("/v1/auth/profile/").json();
    EXPECT_EQ(p["is_superuser"], true);
    EXPECT_EQ(p["email"], s.email);
    EXPECT_TRUE(p["points"].is_array());
    auto r = s.patch("/v1/auth/profile/", {{"ui_settings", {{"language", "en"}}}, {"first_name", "Айгуль"}});
    ASSERT_EQ(r.status, 200) << r.body;
    // The second patch sends only pinned_nav, yet language from the first patch must survive, so
    // ui_settings keys are merged, not replaced.
    s.patch("/v1/auth/profile/", {{"ui_settings", {{"pinned_nav", {"orders"}}}}});
    p = s.get("/v1/auth/profile/").json();
    EXPECT_EQ(p["ui_settings"]["language"], "en");
    EXPECT_EQ(p["ui_settings"]["pinned_nav"][0], "orders");
    EXPECT_EQ(p["first_name"], "Айгуль");
    // Rights are not the user's to change.
    s.patch("/v1/auth/profile/", {{"is_superuser", false}, {"is_support", true}});
    p = s.get("/v1/auth/profile/").json();
    EXPECT_EQ(p["is_support"], false);
    EXPECT_EQ(s.patch("/v1/auth/profile/", {{"ui_settings", "x"}}).status, 400);
}
