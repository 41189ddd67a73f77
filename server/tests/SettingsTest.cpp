// Settings, constants, labels, tables, custom fields and modules.
#include <gtest/gtest.h>

#include "common/Time.h"
#include "support/TestService.h"

using namespace tovu::test;
using nlohmann::json;

TEST(Settings, DefaultsAndPartialSave) {
    auto s = Session::demo();
    // The demo tenant starts with KZT, and "info" comes first in the left order layout.
    auto settings = s.get("/v1/crm/settings/").json();
    EXPECT_EQ(settings["currency"], "KZT");
    EXPECT_EQ(settings["order_layout_left"]["ordering"][0], "info");
    // Only the keys sent are changed. A lowercase currency is stored in upper case.
    auto saved = s.patch("/v1/crm/settings/", {{"feature_sublease", true}, {"currency", "usd"}});
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json()["feature_sublease"], true);
    EXPECT_EQ(saved.json()["currency"], "USD");
    EXPECT_EQ(saved.json()["feature_set"], true);  // untouched keys keep their values
    // The currency is mirrored into the tenant account.
    EXPECT_EQ(s.get("/v1/tenant/account/").json()["currency"], "USD");
    // A language outside the accepted set is refused.
    EXPECT_EQ(s.patch("/v1/crm/settings/", {{"language", "de"}}).status, 400);
}

TEST(Settings, ConstantsHoldTheReferenceLists) {
    auto s = Session::demo();
    auto c = s.get("/v1/crm/constants/").json();
    EXPECT_EQ(c["APPLICATION_READY"], true);
    ASSERT_GE(c["RENTAL_POINTS"].size(), 1u);
    std::set<long long> seconds;
    // Period lengths are collected in seconds. The hour, day, week and 30-day periods must all be
    // among them.
    for (auto& p : c["TARIF_TIME_PERIODS"]) seconds.insert(p["time"].get<long long>());
    for (long long t : {3600LL, 86400LL, 7 * 86400LL, 30 * 86400LL}) EXPECT_TRUE(seconds.count(t)) << t;
    // Exactly seven order request statuses are listed.
    EXPECT_EQ(c["ORDER_REQUEST_STATUS"].size(), 7u);
    for (const char* key : {"CLIENT_TICKS", "PAYMENT_TYPES", "INVENTORY_STATE_STATUS", "EXPENSE_COUNTERPARTY"})
        EXPECT_TRUE(c[key].is_array()) << key;
    // A new time period shows up in the constants.
    ASSERT_EQ(s.post("/v1/crm/time_periods/", {{"name", "Два часа"}, {"time", 7200}}).status, 201);
    bool found = false;
    auto constants = s.get("/v1/crm/constants/").json();
    for (auto& p : constants["TARIF_TIME_PERIODS"]) found |= p["name"] == "Два часа";
    EXPECT_TRUE(found);
    // A period with weekday 7 and no time is refused.
    EXPECT_EQ(s.post("/v1/crm/time_periods/", {{"name", "x"}, {"weekdays", {7}}}).status, 400);
}

TEST(Settings, ConstantsCarryTheConfiguredZoneOffset) {
    auto s = Session::demo();
    // The configured offset of 300 minutes is reported as is.
    EXPECT_EQ(s.get("/v1/crm/constants/").json()["UTC_OFFSET_MINUTES"], 300);
    // Restore reads the offset when it is built and puts it back in its destructor. The
    // process-wide offset therefore returns even if an assertion ends the test early.
    struct Restore {
        int minutes = tovu::serviceZoneOffset();
        ~Restore() { tovu::setServiceZoneOffset(minutes); }
    } restore;
    // Changing the offset in the service shows in the next constants response with no restart.
    tovu::setServiceZoneOffset(360);
    EXPECT_EQ(s.get("/v1/crm/constants/").json()["UTC_OFFSET_MINUTES"], 360);
}

TEST(Settings, LabelsTablesAndCustomFields) {
    auto s = Session::demo();
    auto label = s.post("/v1/crm/settings/labels/", {{"key", "inventory"}, {"language", "ru"},
                                                    {"nominative_singular", "велосипед"}});
    ASSERT_EQ(label.status, 201) << label.body;
    // A second label with the same key and language replaces the first, so only one remains.
    s.post("/v1/crm/settings/labels/", {{"key", "inventory"}, {"language", "ru"}, {"nominative_singular", "самокат"}});
    auto labels = s.get("/v1/crm/settings/labels/").json();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]["nominative_singular"], "самокат");
    EXPECT_GT(s.get("/v1/crm/settings/labels/options/").json().size(), 10u);

    // The second call, by table name, replaces the fields list; it does not merge into it.
    ASSERT_EQ(s.post("/v1/crm/settings/tables/", {{"name", "inventory.list"}, {"fields", {{{"key", "name"}, {"active", true}}}}}).status, 201);
    ASSERT_EQ(s.patch("/v1/crm/settings/tables/inventory.list/", {{"fields", {{{"key", "price"}, {"active", false}}}}}).status, 200);
    auto tables = s.get("/v1/crm/settings/tables/").json();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]["fields"][0]["key"], "price");

    // Custom fields are grouped by entity, here client, each with a name, label, type and required
    // flag.
    json fields = {{"client", {{{"name", "iin"}, {"label", "ИИН"}, {"type", "string"}, {"required", true}}}}};
    auto saved = s.patch("/v1/crm/settings/custom_fields/", fields);
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json()["custom_fields"]["client"][0]["name"], "iin");
    // Both an unknown entity and an unknown field type are refused.
    EXPECT_EQ(s.patch("/v1/crm/settings/custom_fields/", {{"spaceship", json::array()}}).status, 400);
    EXPECT_EQ(s.patch("/v1/crm/settings/custom_fields/", {{"client", {{{"name", "x"}, {"type", "blob"}}}}}).status, 400);
}

TEST(Settings, ModulesConnectAndDisconnectKeepingTheirRecords) {
    auto s = Session::demo();
    auto catalogue = s.get("/v1/crm/integrations/").json();
    ASSERT_GT(catalogue.size(), 20u);
    // Connecting this module without its extra settings is refused.
    auto missing = s.post("/v1/crm/integrations/wazzup/connect/", json::object());
    EXPECT_EQ(missing.status, 400);
    auto on = s.post("/v1/crm/integrations/wazzup/connect/", {{"extra", {{"api_key", "secret-key"}}}});
    ASSERT_EQ(on.status, 200) << on.body;
    EXPECT_EQ(on.json()["connected"], true);
    // A bulk connect answers with one entry per slug sent.
    auto bulk = s.post("/v1/crm/integrations/bulk_connect/", {{"items", {{{"slug", "shop"}}, {{"slug", "funnel"}}}}});
    ASSERT_EQ(bulk.status, 200) << bulk.body;
    EXPECT_EQ(bulk.json().size(), 2u);
    auto off = s.post("/v1/crm/integrations/wazzup/disconnect/", json::object());
    EXPECT_EQ(off.json()["connected"], false);
    bool kept = false;
    // A disconnected module stays listed for the tenant, with connected set to false.
    for (auto& c : s.get("/v1/tenant/integrations/").json()) kept |= c["slug"] == "wazzup" && c["connected"] == false;
    EXPECT_TRUE(kept);
    // The stored key is sealed, not kept in clear.
    auto conn = TestService::instance().connect();
    // The raw settings row is read straight from the database to check that the key text appears
    // nowhere in it.
    auto stored = conn->query("SELECT settings FROM tenant_integrations WHERE tenant_id = ?", {s.tenantId});
    for (auto& row : stored.rows) EXPECT_EQ(tovu::db::asText(row[0]).find("secret-key"), std::string::npos);
    auto calls = s.get("/v1/crm/integrations/ringostat/calls/");
    // Calls through a module that is not connected answer 409, naming the code and the module.
    EXPECT_EQ(calls.status, 409);
    EXPECT_EQ(calls.json()["code"], "integration_disconnected");
    EXPECT_EQ(calls.json()["integration"], "ringostat");
    EXPECT_EQ(s.post("/v1/crm/integrations/nosuch/connect/", json::object()).status, 404);
}

// A refused save changes nothing, the tenant's currency included.
TEST(Settings, ARefusedSaveLeavesEverythingAsItWas) {
    auto s = Session::demo();
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"language", "ru"}, {"feature_set", true}}).status, 200);
    // 600 KiB of text pushes the body over the size limit, so that case answers 413 and not 400.
    const json tooLarge = std::string(600 * 1024, 'x');
    struct Case {
        json body;
        int status;
    };
    // Every refused body pairs a valid change, mostly a currency, with a bad one. None of the
    // valid parts may stick.
    const std::vector<Case> refused = {
        {{{"currency", "usd"}, {"language", "de"}}, 400},
        {{{"currency", "eur"}, {"custom_fields", {{"spaceship", json::array()}}}}, 400},
        {{{"currency", "rub"}, {"feature_set", false}, {"notes", tooLarge}}, 413},
        {{{"feature_set", false}, {"currency", "dollars"}}, 400},
    };
    for (const auto& c : refused) {
        auto r = s.patch("/v1/crm/settings/", c.body);
        EXPECT_EQ(r.status, c.status) << c.body.dump().substr(0, 200) << " " << r.body.substr(0, 200);
        // The state is checked after each case, so one partial save cannot hide behind a later
        // refusal.
        auto now = s.get("/v1/crm/settings/").json();
        EXPECT_EQ(now["currency"], "KZT") << c.body.dump().substr(0, 200);
        EXPECT_EQ(now["language"], "ru");
        EXPECT_EQ(now["feature_set"], true);
        EXPECT_EQ(s.get("/v1/tenant/account/").json()["currency"], "KZT");
    }
    // With nothing bad in the body, the same kind of change is saved.
    auto saved = s.patch("/v1/crm/settings/", {{"currency", "eur"}, {"feature_set", false}});
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json()["currency"], "EUR");
    EXPECT_EQ(saved.json()["feature_set"], false);
}
