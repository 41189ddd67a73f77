// Registration with a mailed code, password recovery and invitations.
#include <gtest/gtest.h>

#include <regex>

#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// The last code mailed to an address, read from the outbox.
std::string mailedSecret(const std::string& to, const std::string& kind) {
    auto conn = TestService::instance().connect();
    // Only the newest row for the address and kind is read, taken by the highest id.
    auto r = conn->query("SELECT body FROM outbox WHERE to_address = ? AND kind = ? ORDER BY id DESC LIMIT 1", {to, kind});
    // With no mail yet the result is empty, which callers catch through the size or emptiness
    // checks on the code.
    if (r.empty()) return {};
    std::string body = tovu::db::asText(r.scalar());
    std::smatch m;
    // An invite's token is the path segment after /invite/ up to the next slash. Any other kind,
    // or an invite body without such a link, falls back to the first run of six digits anywhere in
    // the body.
    if (kind == "invite" && std::regex_search(body, m, std::regex("/invite/([A-Za-z0-9_-]+)/"))) return m[1];
    if (std::regex_search(body, m, std::regex("([0-9]{6})"))) return m[1];
    return {};
}

}  // namespace

TEST(Registration, CodeThenAccountWithItsOwnCompany) {
    auto http = TestService::instance().client();
    // The current second in the address keeps it unused by earlier runs against the same database.
    std::string email = "new.owner." + std::to_string(time(nullptr)) + "@example.com";
    ASSERT_EQ(http.send("POST", "/v1/auth/register/code/", json{{"email", email}, {"phone", "+77011234567"},
                                                                {"turnstile_token", "t"}}.dump()).status, 200);
    std::string code = mailedSecret(email, "register_code");
    ASSERT_EQ(code.size(), 6u);
    json form = {{"email", email}, {"phone", "+77011234567"}, {"password", "password-123"}, {"checked", true}};
    // The wrong code is made to differ from the mailed one: "000000", or "111111" when the mailed
    // code is itself "000000".
    form["code"] = code == "000000" ? "111111" : "000000";
    auto wrong = http.send("POST", "/v1/tenant/register/", form.dump());
    EXPECT_EQ(wrong.status, 400);
    // A wrong code is reported as a field error: the body maps "code" to a list of messages.
    EXPECT_TRUE(wrong.json()["code"].is_array());
    form["code"] = code;
    auto ok = http.send("POST", "/v1/tenant/register/", form.dump());
    ASSERT_EQ(ok.status, 201) << ok.body;
    EXPECT_TRUE(ok.json()["access"].is_string());
    EXPECT_GT(ok.json()["tenant_id"].get<long long>(), 0);
    // The code is spent, and the address now has an account.
    EXPECT_EQ(http.send("POST", "/v1/tenant/register/", form.dump()).status, 400);
    auto s = Session::login(email, "password-123");
    // A company created by registration starts with an empty account name.
    EXPECT_EQ(s.get("/v1/tenant/account/").json()["name"], "");
}

TEST(Registration, CodesAreSpentAfterFiveWrongTries) {
    auto http = TestService::instance().client();
    std::string email = "tries." + std::to_string(time(nullptr)) + "@example.com";
    // The reply is not checked here; a missing mail shows up later as an empty code.
    http.send("POST", "/v1/auth/register/code/", json{{"email", email}, {"phone", "+7701"}}.dump());
    std::string code = mailedSecret(email, "register_code");
    std::string wrong = code == "123456" ? "654321" : "123456";
    json form = {{"email", email}, {"phone", "+7701"}, {"password", "password-123"}, {"checked", true}, {"code", wrong}};
    // Each of the five wrong tries is refused, and the sixth request, carrying the right code, is
    // refused as well.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(http.send("POST", "/v1/tenant/register/", form.dump()).status, 400);
    form["code"] = code;
    EXPECT_EQ(http.send("POST", "/v1/tenant/register/", form.dump()).status, 400);
}

TEST(Registration, PasswordResetInitVerifyConfirm) {
    auto s = Session::demo();
    auto http = s.http;
    // An unknown address gets the same 200 as a known one.
    EXPECT_EQ(http.send("POST", "/v1/auth/reset/init/", json{{"email", "nobody@example.com"}}.dump()).status, 200);
    ASSERT_EQ(http.send("POST", "/v1/auth/reset/init/", json{{"email", s.email}}.dump()).status, 200);
    std::string code = mailedSecret(s.email, "password_reset");
    EXPECT_EQ(http.send("POST", "/v1/auth/reset/verify/", json{{"email", s.email}, {"otp", code == "000000" ? "111111" : "000000"}}.dump()).status, 400);
    auto verified = http.send("POST", "/v1/auth/reset/verify/", json{{"email", s.email}, {"otp", code}}.dump());
    ASSERT_EQ(verified.status, 200) << verified.body;
    // Verifying the code yields the token that confirm requires in place of the code.
    std::string token = verified.json()["token"];
    // A forged token and a too-short password are both refused, and the real token still works for
    // the confirm that follows them.
    EXPECT_EQ(http.send("POST", "/v1/auth/reset/confirm/", json{{"email", s.email}, {"token", "forged"}, {"password", "new-password-1"}}.dump()).status, 400);
    EXPECT_EQ(http.send("POST", "/v1/auth/reset/confirm/", json{{"email", s.email}, {"token", token}, {"password", "short"}}.dump()).status, 400);
    ASSERT_EQ(http.send("POST", "/v1/auth/reset/confirm/", json{{"email", s.email}, {"token", token}, {"password", "new-password-1"}}.dump()).status, 200);
    EXPECT_NO_THROW(Session::login(s.email, "new-password-1"));
    // The old password no longer logs in; login reports that by throwing runtime_error.
    EXPECT_THROW(Session::login(s.email, s.password), std::runtime_error);
    // Sessions of the old password end.
    EXPECT_EQ(http.send("POST", "/v1/auth/refresh/", json{{"refresh", s.refresh}}.dump()).status, 401);
}

TEST(Registration, InvitationsForNewAndExistingAccounts) {
    auto owner = Session::demo();
    long long manager = 0;
    // Picks the group whose type is "manager"; manager stays 0 if there is none.
    for (auto& r : owner.get("/v1/crm/permissions/groups/").json())
        if (r["type"] == "manager") manager = r["id"];
    // The tenant id in the address keeps it unique per demo tenant.
    std::string email = "invited." + std::to_string(owner.tenantId) + "@example.com";
    auto created = owner.post("/v1/crm/invites/", {{"email", email}, {"group", manager}});
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(created.json()["sent"], true);
    std::string token = mailedSecret(email, "invite");
    ASSERT_FALSE(token.empty());
    // The link returned to the owner carries the same token that was mailed.
    EXPECT_NE(created.json()["url"].get<std::string>().find(token), std::string::npos);
    auto http = owner.http;
    auto view = http.send("GET", "/v1/auth/invite/" + token + "/").json();
    EXPECT_EQ(view["status"], "pending");
    EXPECT_EQ(view["company"], "Демо-прокат");
    // No account holds this address yet, so acceptance creates one from the names and password
    // sent.
    EXPECT_EQ(view["user_exists"], false);
    auto accepted = http.send("POST", "/v1/auth/invite/" + token + "/accept/",
                              json{{"first_name", "Новый"}, {"last_name", "Сотрудник"}, {"password", "password-123"}}.dump());
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.json()["tenant_id"], owner.tenantId);
    EXPECT_EQ(http.send("GET", "/v1/auth/invite/" + token + "/").json()["status"], "accepted");
    // A spent invitation is refused with 400, while an unknown token is 404.
    EXPECT_EQ(http.send("POST", "/v1/auth/invite/" + token + "/accept/", json{{"password", "password-123"}}.dump()).status, 400);
    EXPECT_EQ(http.send("GET", "/v1/auth/invite/not-a-token/").status, 404);

    // A link without e-mail, accepted by someone who already has an account, then revoked links.
    auto other = Session::demo();
    auto link = owner.post("/v1/crm/invites/", json::object());
    ASSERT_EQ(link.status, 201);
    EXPECT_EQ(link.json()["sent"], false);
    std::string url = link.json()["url"];
    // Skips the eight characters of "/invite/", then pop_back drops the trailing slash:
    // ".../invite/abc/" gives "abc".
    std::string linkToken = url.substr(url.find("/invite/") + 8);
    linkToken.pop_back();
    // Joining with an existing account requires that account's password.
    EXPECT_EQ(http.send("POST", "/v1/auth/invite/" + linkToken + "/accept/",
                        json{{"email", other.email}, {"password", "wrong-password"}}.dump()).status, 400);
    auto joined = http.send("POST", "/v1/auth/invite/" + linkToken + "/accept/",
                            json{{"email", other.email}, {"password", other.password}}.dump());
    ASSERT_EQ(joined.status, 200) << joined.body;
    // After joining, the other user belongs to two tenants: its own demo and the owner's.
    EXPECT_EQ(other.get("/v1/tenant/", 0).json().size(), 2u);
    auto revoked = owner.post("/v1/crm/invites/", json::object());
    // A revoked invitation is deleted with 204 yet stays readable with the status "revoked".
    EXPECT_EQ(owner.del("/v1/crm/invites/" + revoked.json()["id"].dump() + "/").status, 204);
    EXPECT_EQ(owner.get("/v1/crm/invites/" + revoked.json()["id"].dump() + "/").json()["status"], "revoked");
}
