// Pausing an order out on rent, and the reward shares of an order's actions.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

std::string pathOf(long long order, const std::string& tail) { return kOrders + std::to_string(order) + "/" + tail; }

// An order with one line, issued when `out`.
long long orderOut(const Session& s, bool out = true) {
    long long id = createOrder(s, {{"rent_start", "2031-10-01T10:00:00Z"}, {"rent_end", "2031-10-03T10:00:00Z"}});
    auto l = s.post(kLines, line(id, freshUnit(s), "1000"));
    if (l.status != 201) throw std::runtime_error(l.body);
    for (const json& body : {json{{"status", 1}, {"action", 0}},
                             json{{"status", 2}, {"action", 1}, {"order_inventories", json::array({l.json()["id"]})}}}) {
        if (!out && body["status"] == 2) break;
        auto r = s.post(pathOf(id, "action/"), body);
        if (r.status != 200) throw std::runtime_error(r.body);
    }
    return id;
}

}  // namespace

TEST(OrderPauses, APauseTogglesAndAStatedPauseIsIdempotent) {
    auto s = emptyTenant();
    const long long id = orderOut(s);
    const std::string pause = pathOf(id, "pause/");
    auto r = s.post(pause, json::object());
    EXPECT_EQ(r.status, 400) << r.body;  // the tenant has not switched pauses on
    EXPECT_EQ(r.json()["code"], "pause_off");
    ASSERT_EQ(s.patch("/v1/crm/settings/", {{"order_pause", true}}).status, 200);

    // Each step: the body sent, then whether the order is paused and how many pauses it has had.
    struct Step {
        json body;
        bool paused;
        size_t pauses;
    };
    const Step steps[] = {
        {json::object(), true, 1},   // toggles on
        {json::object(), false, 1},  // toggles off
        {{{"paused", true}}, true, 2},
        {{{"paused", true}}, true, 2},  // sent again: nothing changes
        {{{"paused", nullptr}}, false, 2},
        {{{"paused", false}}, false, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.body.dump());
        r = s.post(pause, step.body);
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.json()["paused"], step.paused);
        auto list = s.get(pause).json();
        ASSERT_EQ(list.size(), step.pauses);
        EXPECT_EQ(list.back()["end_at"].is_null(), step.paused);
        EXPECT_EQ(r.json()["pause"], list.back());
    }
    auto list = s.get(pause).json();
    for (const auto& p : list) {
        EXPECT_EQ(p["created_by"], s.userId);
        EXPECT_LE(p["start_at"].get<std::string>(), p["end_at"].get<std::string>());
    }
    EXPECT_EQ(s.post(pause, {{"paused", "yes"}}).status, 400);

    // Only an order out may be paused; a running pause can always be ended.
    const long long booked = orderOut(s, false);
    r = s.post(pathOf(booked, "pause/"), {{"paused", true}});
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(r.json()["code"], "pause_not_out");
    EXPECT_TRUE(r.json()["error"].is_string());
    EXPECT_EQ(s.post(pathOf(booked, "pause/"), {{"paused", false}}).status, 200);
    EXPECT_EQ(s.get(pathOf(booked, "pause/")).json().size(), 0u);
    // A pause moves none of the order's dates.
    const json before = order(s, id);
    ASSERT_EQ(s.post(pause, {{"paused", true}}).status, 200);
    const json after = order(s, id);
    for (const char* key : {"rent_start", "rent_end", "rent_fact_start", "rent_fact_end", "status", "price_discount"})
        EXPECT_EQ(after[key], before[key]) << key;

    // Received back, the order is no longer paused: the pause ends with the return.
    const json lines = linesOf(s, id);
    r = s.post(pathOf(id, "action/"), {{"status", 4}, {"action", 2}, {"order_inventories", json::array({lines[0]["id"]})}});
    ASSERT_EQ(r.status, 200) << r.body;
    list = s.get(pause).json();
    EXPECT_FALSE(list.back()["end_at"].is_null());
    EXPECT_GE(list.back()["end_at"].get<std::string>(), list.back()["start_at"].get<std::string>());
    EXPECT_EQ(s.post(pause, {{"paused", false}}).json()["paused"], false);
}

TEST(OrderRewards, SharesAreExactPercentsForThoseWhoSeeSalaries) {
    auto s = emptyTenant();
    const long long id = orderOut(s, false);
    const std::string reward = pathOf(id, "reward/");
    const json zero = {{"creation", "0.00"}, {"reservation", "0.00"}, {"collection", "0.00"},
                       {"issue", "0.00"},    {"receivement", "0.00"}};
    EXPECT_EQ(s.get(reward).json(), zero);

    auto r = s.patch(reward, {{"issue", 12.5}, {"receivement", "7.25"}, {"creation", 0.1}, {"unknown", 5}});
    ASSERT_EQ(r.status, 200) << r.body;
    json want = zero;
    want["issue"] = "12.50";
    want["receivement"] = "7.25";
    want["creation"] = "0.10";
    EXPECT_EQ(r.json(), want);
    EXPECT_EQ(s.get(reward).json(), want);

    for (const json& bad : {json{{"issue", 100.01}}, json{{"issue", -1}}, json{{"issue", "many"}},
                            json{{"issue", nullptr}}, json{{"reservation", true}}, json{{"issue", 5}, {"collection", 101}}}) {
        SCOPED_TRACE(bad.dump());
        r = s.patch(reward, bad);
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_TRUE(r.json().contains(bad.items().begin().key()) || r.json().contains("collection")) << r.body;
    }
    EXPECT_EQ(s.get(reward).json(), want);  // nothing of a refused change is kept
    EXPECT_EQ(s.patch(reward, {{"collection", 100}}).json()["collection"], "100.00");

    // A manager sees salaries; a cashier neither reads nor changes the shares.
    auto manager = tovu::test::clients::member(s, "manager");
    EXPECT_EQ(manager.get(reward).status, 200);
    EXPECT_EQ(manager.patch(reward, {{"reservation", 3}}).status, 200);
    auto cashier = tovu::test::clients::member(s, "cashier");
    EXPECT_EQ(cashier.get(reward).status, 403);
    EXPECT_EQ(cashier.patch(reward, {{"reservation", 50}}).status, 403);
    EXPECT_EQ(s.get(reward).json()["reservation"], "3.00");
}
