// The tenant's discount rules, agents, and an agent's share of an order.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "OrderFixtures.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

const std::string kDiscounts = "/v1/crm/discounts/";
const std::string kAgents = "/v1/crm/agents/";
const std::string kShares = "/v1/crm/requests/referrals/";

// Builds an item path from a JSON id. dump gives the number's text, so ids taken straight from
// responses need no conversion.
std::string at(const std::string& base, const json& id) { return base + id.dump() + "/"; }

}  // namespace

TEST(DiscountRules, ValuesAreCheckedAndDeletingOnlyMarksThem) {
    auto s = Session::demo();
    struct Case {
        json body;
        int status;
        std::string field;
    };
    // Values may be strings or numbers. A percentage (type 0) may reach 100 but not 100.5. A
    // negative fixed amount (type 1) is refused. A rule with no type and a value of 100 is
    // accepted.
    const std::vector<Case> cases = {
        {{{"name", "Скидка 15"}, {"discount", "15"}, {"discount_type", 0}}, 201, ""},
        {{{"name", "Промокод"}, {"discount", "2500"}, {"discount_type", 1}, {"type", 1}}, 201, ""},
        {{{"name", "Сто процентов"}, {"discount", 100}}, 201, ""},
        {{{"name", "Больше ста"}, {"discount", "100.5"}, {"discount_type", 0}}, 400, "discount"},
        {{{"name", "Минус"}, {"discount", "-1"}, {"discount_type", 1}}, 400, "discount"},
        {{{"discount", "5"}}, 400, "name"},
        {{{"name", "Без значения"}}, 400, "discount"},
        {{{"name", "Непонятный вид"}, {"discount", "5"}, {"discount_type", 7}}, 400, "discount_type"},
    };
    std::vector<long long> made;
    for (const auto& c : cases) {
        auto r = s.post(kDiscounts, c.body);
        EXPECT_EQ(r.status, c.status) << c.body.dump() << " " << r.body;
        if (!c.field.empty()) EXPECT_TRUE(r.json().contains(c.field)) << r.body;
        if (r.status == 201) made.push_back(r.json()["id"]);
    }
    // Only the three 201 cases are kept, in their order, so made[1] is the fixed 2500 rule.
    ASSERT_EQ(made.size(), 3u);
    auto promo = s.get(at(kDiscounts, made[1])).json();
    // Amounts come back as text with two decimals.
    EXPECT_EQ(promo["discount"], "2500.00");
    EXPECT_EQ(promo["type"], 1);
    EXPECT_EQ(promo["deleted"], false);
    // A fixed amount turned into a percentage must fit under 100.
    EXPECT_EQ(s.patch(at(kDiscounts, made[1]), {{"discount_type", 0}}).status, 400);
    // The same switch passes when the value changes with it, so the check applies to the resulting
    // pair: 20 percent fits.
    EXPECT_EQ(s.patch(at(kDiscounts, made[1]), {{"discount_type", 0}, {"discount", "20"}}).status, 200);

    // Deleting is soft. The rule reads back with deleted true, and the filters split into 2 live
    // rules and 1 deleted one.
    EXPECT_EQ(s.del(at(kDiscounts, made[0])).status, 204);
    EXPECT_EQ(s.get(at(kDiscounts, made[0])).json()["deleted"], true);
    EXPECT_EQ(s.get(kDiscounts + "?deleted=false").json()["count"], 2);
    EXPECT_EQ(s.get(kDiscounts + "?deleted=true").json()["count"], 1);

    // Other tenants neither see the rules nor give them to their clients; staff without the right only read them.
    auto other = Session::demo();
    EXPECT_EQ(other.get(at(kDiscounts, made[1])).status, 404);
    EXPECT_EQ(other.get(kDiscounts).json()["count"], 0);
    // A client in another tenant cannot be given this rule; the refusal is a 400 under discount,
    // not a 404.
    auto foreign = other.post("/v1/crm/clients/", {{"name", "Чужой"}, {"phone", clients::phone(401)}, {"discount", made[1]}});
    EXPECT_EQ(foreign.status, 400);
    EXPECT_TRUE(foreign.json().contains("discount")) << foreign.body;
    auto own = s.post("/v1/crm/clients/", {{"name", "Свой"}, {"phone", clients::phone(402)}, {"discount", made[1]}});
    ASSERT_EQ(own.status, 201) << own.body;
    EXPECT_EQ(own.json()["discount"], made[1]);
    // A courier may list the rules but not create one.
    auto courier = clients::member(s, "courier");
    EXPECT_EQ(courier.get(kDiscounts).status, 200);
    EXPECT_EQ(courier.post(kDiscounts, {{"name", "Своя"}, {"discount", "5"}}).status, 403);
}

TEST(AgentShares, AShareIsAPartOfTheOrderUntilItIsPaid) {
    auto s = emptyTenant();
    // The agent's comment reads back null, a partial phone finds the agent, and a second agent
    // with no name is refused.
    auto agent = s.post(kAgents, {{"name", "Ерлан Агент"}, {"phone", "+77011234567"}});
    ASSERT_EQ(agent.status, 201) << agent.body;
    EXPECT_EQ(agent.json()["comment"], nullptr);
    EXPECT_EQ(s.get(kAgents + "?search=1234567").json()["count"], 1);
    EXPECT_EQ(s.post(kAgents, {{"phone", "+77011234567"}}).status, 400);
    const json agentId = agent.json()["id"];

    // One line at 10000 over one day. The test expects a share above 10000 to be refused, and a
    // negative share too.
    long long id = createOrder(s, {{"rent_start", "2031-05-01T10:00:00Z"}, {"rent_end", "2031-05-02T10:00:00Z"}});
    ASSERT_EQ(bulkCreate(s, {line(id, freshUnit(s), "10000")}).status, 201);

    struct Case {
        json body;
        std::string field;
    };
    const std::vector<Case> refused = {
        {{{"agent", agentId}, {"amount", "10000.01"}, {"request", id}}, "amount"},
        {{{"agent", agentId}, {"amount", "-1"}, {"request", id}}, "amount"},
        {{{"agent", 999999}, {"amount", "100"}, {"request", id}}, "agent"},
        {{{"agent", agentId}, {"amount", "100"}}, "request"},
    };
    for (const auto& c : refused) {
        auto r = s.post(kShares, c.body);
        EXPECT_EQ(r.status, 400) << c.body.dump();
        EXPECT_TRUE(r.json().contains(c.field)) << r.body;
    }
    auto share = s.post(kShares, {{"agent", agentId}, {"amount", "1000"}, {"request", id}});
    ASSERT_EQ(share.status, 201) << share.body;
    // A new share has status 1 and nothing paid. An order takes only one share, so the second is
    // refused under request.
    EXPECT_EQ(share.json()["status"], 1);
    EXPECT_EQ(share.json()["paid_amount"], "0.00");
    auto second = s.post(kShares, {{"agent", agentId}, {"amount", "10"}, {"request", id}});
    EXPECT_EQ(second.status, 400);
    EXPECT_TRUE(second.json().contains("request")) << second.body;

    const json shareId = share.json()["id"];
    // The whole object is sent back with the new amount and a paid amount of zero, and the change
    // is accepted.
    auto changed = s.patch(at(kShares, shareId), {{"id", shareId}, {"agent", agentId}, {"amount", "1500"},
                                                  {"paid_amount", "0"}, {"request", id}});
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["amount"], "1500.00");
    const json listed = {{{"id", shareId}, {"agent", agentId}, {"amount", "1500.00"}, {"status", 1}}};
    // The share appears in the same short form on the order card and in the order list.
    EXPECT_EQ(order(s, id)["referrals"], listed);
    EXPECT_EQ(s.get(kOrders).json()["results"][0]["referrals"], listed);
    EXPECT_EQ(s.get(kShares + "?request=" + std::to_string(id)).json()["count"], 1);

    // Paying sets status 0 and paid_amount to the full amount. After that, both changing and
    // deleting are refused with a detail message.
    auto paid = s.post(at(kShares, shareId) + "pay/", {{"request", id}});
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_EQ(paid.json()["status"], 0);
    EXPECT_EQ(paid.json()["paid_amount"], "1500.00");
    for (const auto& r : {s.patch(at(kShares, shareId), {{"amount", "1"}}), s.del(at(kShares, shareId))}) {
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(r.json().contains("detail")) << r.body;
    }
    EXPECT_EQ(s.del(at(kAgents, agentId)).status, 409);  // the agent of a share stays

    // The other tenant gets a 404 for both the share and the agent, and a 400 when it names them
    // in a new share.
    auto other = Session::demo();
    EXPECT_EQ(other.get(at(kShares, shareId)).status, 404);
    EXPECT_EQ(other.post(kShares, {{"agent", agentId}, {"amount", "1"}, {"request", id}}).status, 400);
    EXPECT_EQ(other.get(at(kAgents, agentId)).status, 404);
}
