// The built program itself: its demo command and its command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support/TestService.h"

using namespace tovu::test;

namespace {
// Runs the built server binary through a shell and checks its output and exit status. run reads
// all of a command's standard output through popen and hands back pclose's status through its
// reference argument. The demo test parses the printed JSON, signs in with its email and password,
// and runs demo again to see a new tenant and password. The help test merges stderr into stdout
// for each help spelling and looks for every setting flag, then expects an unknown flag or command
// to exit non-zero.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose waits for the child and returns its wait status, so zero means the command exited
    // with 0.
    status = pclose(p);
    return out;
}
}  // namespace

TEST(Binary, DemoPrintsOneJsonObjectThatSignsIn) {
    auto& svc = TestService::instance();
    int status = 0;
    // Standard error is dropped so only the JSON object reaches parse; the database URL is
    // single-quoted for the shell.
    std::string out = run(std::string(TOVU_SERVER_BINARY) + " demo --db '" + svc.dbUrl() + "' 2>/dev/null", status);
    ASSERT_EQ(status, 0) << out;
    auto j = nlohmann::json::parse(out);
    ASSERT_TRUE(j["email"].is_string());
    ASSERT_TRUE(j["password"].is_string());
    ASSERT_TRUE(j["tenant_id"].is_number_integer());
    auto s = Session::login(j["email"], j["password"]);
    EXPECT_EQ(s.tenantId, j["tenant_id"]);
    // Each run makes a new tenant with its own owner.
    auto second = nlohmann::json::parse(run(std::string(TOVU_SERVER_BINARY) + " demo --db '" + svc.dbUrl() + "' 2>/dev/null", status));
    EXPECT_NE(second["tenant_id"], j["tenant_id"]);
    EXPECT_NE(second["password"], j["password"]);
}

TEST(Binary, HelpListsSettingsAndBadFlagsFail) {
    for (const char* asked : {" --help", " help", " -h"}) {
        int status = 0;
        std::string help = run(std::string(TOVU_SERVER_BINARY) + asked + " 2>&1", status);
        EXPECT_EQ(status, 0) << asked << ": " << help;
        for (const char* flag : {"--listen", "--db", "--jwt-key", "--access-ttl", "--throttle-user", "--allowed-origins"})
            EXPECT_NE(help.find(flag), std::string::npos) << asked << " " << flag;
    }
    int status = 0;
    run(std::string(TOVU_SERVER_BINARY) + " serve --no-such-flag 1 2>/dev/null", status);
    EXPECT_NE(status, 0);
    run(std::string(TOVU_SERVER_BINARY) + " hepl 2>/dev/null", status);
    EXPECT_NE(status, 0);
}
