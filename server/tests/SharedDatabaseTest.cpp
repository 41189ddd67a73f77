// Several writers on one database: busy answers, periodic jobs run once and
// per order, and check-then-write steps that stay right with two writers.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"
#include "db/JobLock.h"
#include "orders/ExceedJob.h"
#include "orders/Moments.h"
#include "support/CatalogFixtures.h"
#include "support/TestService.h"

using namespace tovu::test;
using namespace tovu::test::orders;
using nlohmann::json;

namespace {

// Every test here shares this one service and opens its own connections to its database.
TestService& service() { return TestService::instance(); }

// Marks an order as out and past its end.
void makeOverdue(long long order, long long now, bool autorenewal = false) {
    // Status 2 with a rent that began three days ago and ended a minute ago makes the order
    // overdue at now.
    service().connect()->query("UPDATE orders SET status = 2, autorenewal = ?, rent_start = ?, rent_end = ? WHERE id = ?",
                               {autorenewal, tovu::isoFromSeconds(now - 3 * 86400), tovu::isoFromSeconds(now - 60), order});
}

long long statusOf(long long order) {
    return tovu::db::asInt(service().connect()->query("SELECT status FROM orders WHERE id = ?", {order}).scalar());
}

// Makes every change of one order fail, as a broken row or a bug in one order would.
class FailingOrder {
public:
    // A trigger raises an error on any UPDATE of this one order row. Postgres needs a function
    // first, while SQLite raises inline.
    explicit FailingOrder(long long order) : conn_(service().connect()) {
        const std::string id = std::to_string(order);
        if (service().postgres()) {
            conn_->execScript("CREATE OR REPLACE FUNCTION refuse_order_change() RETURNS trigger AS $$ BEGIN "
                              "RAISE EXCEPTION 'order refused'; END $$ LANGUAGE plpgsql");
            conn_->execScript("CREATE TRIGGER refuse_order_" + id + " BEFORE UPDATE ON orders FOR EACH ROW WHEN (OLD.id = " +
                              id + ") EXECUTE FUNCTION refuse_order_change()");
        } else {
            conn_->execScript("CREATE TRIGGER refuse_order_" + id + " BEFORE UPDATE ON orders WHEN OLD.id = " + id +
                              " BEGIN SELECT RAISE(ABORT, 'order refused'); END");
        }
        // The drop statement differs by engine: Postgres names the table, SQLite does not.
        drop_ = "DROP TRIGGER refuse_order_" + id + (service().postgres() ? " ON orders" : "");
    }
    // The connection is kept open so the destructor can drop the trigger when the object leaves
    // its scope.
    ~FailingOrder() { conn_->execScript(drop_); }

private:
    std::unique_ptr<tovu::db::Connection> conn_;
    std::string drop_;
};

// Passes only when the statement throws a DbError that reports busy. Returning normally is a
// failure.
void expectBusy(const std::function<void()>& statement) {
    try {
        statement();
        ADD_FAILURE() << "the statement did not wait for the lock";
    } catch (const tovu::db::DbError& e) {
        EXPECT_TRUE(e.busy()) << e.what();
    }
}

}  // namespace

TEST(SharedDatabase, LockWaitsThatRunOutAreReportedAsBusy) {
    auto a = service().connect();
    auto b = service().connect();
    if (service().postgres()) {
        a->begin();
        // a holds the row lock in its open transaction. b's 50 ms lock_timeout makes its wait run
        // out quickly.
        a->query("SELECT name FROM service_secrets WHERE name = 'jwt_key' FOR UPDATE");
        b->execScript("SET lock_timeout = '50ms'");
        expectBusy([&] { b->query("SELECT name FROM service_secrets WHERE name = 'jwt_key' FOR UPDATE"); });
        a->rollback();
    } else {
        // A read snapshot that another writer has overtaken cannot become a write.
        b->beginRead();
        // b's read fixes its snapshot. a's insert then commits, so b's later write cannot upgrade
        // that snapshot.
        b->query("SELECT COUNT(*) FROM service_secrets");
        a->query("INSERT INTO service_secrets (name, value) VALUES ('busy-probe-a', '')");
        expectBusy([&] { b->query("INSERT INTO service_secrets (name, value) VALUES ('busy-probe-b', '')"); });
        b->endRead();
    }
    // Removes the probe rows written above.
    a->query("DELETE FROM service_secrets WHERE name LIKE 'busy-probe-%'");
}

TEST(SharedDatabase, ReadsAreAnsweredWhileAWriterHoldsItsLock) {
    auto s = Session::demo();
    auto client = clients::createClient(s, {{"name", "Дана"}, {"type", 0}, {"phone", clients::phone(9102)}});
    auto writer = service().connect();
    writer->begin();
    // The update stays uncommitted, holding the lock while the read runs on another thread.
    writer->query("UPDATE clients SET name = ? WHERE id = ?", {"Не сохранено", client["id"]});
    auto read = std::async(std::launch::async, [&] { return s.get(clients::clientPath(client["id"])); });
    // Within the writer's lock wait (10 s), the read has its answer from before the write.
    bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The rollback comes before the assertion, so the lock is freed even if it fails.
    writer->rollback();
    ASSERT_TRUE(answered);
    auto r = read.get();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.json()["name"], "Дана");
}

// The service waits for a held lock about ten seconds, then answers 503.
TEST(SharedDatabase, AWriteThatCannotGetItsLockIs503WithRetryAfterAndNothingSaved) {
    auto s = Session::demo();
    auto client = clients::createClient(s, {{"name", "Ерлан"}, {"type", 0}, {"phone", clients::phone(9101)}});
    const std::string path = clients::clientPath(client["id"]);
    auto hold = service().connect();
    hold->begin();
    // An update that writes the same name still takes the row lock.
    hold->query("UPDATE clients SET name = name WHERE id = ?", {client["id"]});
    // This blocks for the service's lock wait, about ten seconds, before the 503 comes back.
    auto refused = s.patch(path, {{"name", "Арман"}});
    hold->rollback();
    EXPECT_EQ(refused.status, 503) << refused.body;
    EXPECT_EQ(refused.header("retry-after"), "1");
    EXPECT_EQ(refused.json()["code"], "service_busy");
    EXPECT_EQ(s.get(path).json()["name"], "Ерлан");
    // Once the lock is released, the same change succeeds.
    EXPECT_EQ(s.patch(path, {{"name", "Арман"}}).status, 200);
}

TEST(SharedDatabase, TheOverdueJobAppliesEveryOrderButTheOneThatFails) {
    auto s = emptyTenant();
    const long long now = tovu::nowSeconds();
    std::vector<long long> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(createOrder(s, json::object()));
        makeOverdue(ids.back(), now);
    }
    // The autorenewal order is expected to get a later end rather than a status change.
    long long renewing = createOrder(s, json::object());
    makeOverdue(renewing, now, true);
    {
        // The trigger lives only in this block, so it is dropped before the second pass.
        FailingOrder failing(ids[1]);
        auto conn = service().connect();
        tovu::orders::ExceedJob::runOnce(*conn, now);
    }
    // Orders that the pass applies go to status 6. The failing one stays at 2, and the others are
    // still applied.
    EXPECT_EQ(statusOf(ids[0]), 6);
    EXPECT_EQ(statusOf(ids[1]), 2);
    EXPECT_EQ(statusOf(ids[2]), 6);
    EXPECT_GT(tovu::orders::epochSeconds(order(s, renewing)["rent_end"].get<std::string>()).value_or(0), now);
    // Mended, it is applied on the next pass.
    auto conn = service().connect();
    // The trigger is gone, so this pass applies the order that failed before.
    tovu::orders::ExceedJob::runOnce(*conn, now);
    EXPECT_EQ(statusOf(ids[1]), 6);
}

TEST(SharedDatabase, APeriodicJobRunsInOneProcessAtATime) {
    auto s = emptyTenant();
    const long long now = tovu::nowSeconds();
    long long id = createOrder(s, json::object());
    makeOverdue(id, now);
    {
        // Another process is in the middle of a pass.
        auto other = service().connect();
        // Another connection holds the "exceed" job lock, as a second process mid-pass would.
        tovu::db::JobLock lock(*other, "exceed");
        ASSERT_TRUE(lock.held());
        auto conn = service().connect();
        tovu::orders::ExceedJob::runOnce(*conn, now);
        // With Postgres the pass leaves the order at 2 while the lock is held, whereas with SQLite
        // it is applied.
        EXPECT_EQ(statusOf(id), service().postgres() ? 2 : 6);
    }
    // Two passes at once: each order changes once, whoever gets to it.
    std::vector<long long> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(createOrder(s, json::object()));
        // Only the first of the four orders renews automatically.
        makeOverdue(ids.back(), now, i == 0);
    }
    auto renewing = ids[0];
    auto pass = [now] {
        auto conn = service().connect();
        return tovu::orders::ExceedJob::runOnce(*conn, now);
    };
    auto first = std::async(std::launch::async, pass);
    auto second = std::async(std::launch::async, pass);
    // runOnce returns how many orders it changed. Together the two passes must account for at
    // least every order.
    int changed = first.get() + second.get();
    EXPECT_GE(changed, static_cast<int>(ids.size()));
    for (long long o : ids)
        if (o != renewing) EXPECT_EQ(statusOf(o), 6) << o;
    EXPECT_EQ(statusOf(id), 6);
    // Whole days from its start (three days ago): the first end after now.
    auto end = tovu::orders::epochSeconds(order(s, renewing)["rent_end"].get<std::string>());
    // The rent began three days ago. Whole days give ends at start + 3 days, which is just before
    // now, and then start + 4 days = now + 86400.
    EXPECT_EQ(end.value_or(0), now + 86400);
}

TEST(SharedDatabase, UnitsAddedAtOnceToOneProductGetDistinctNumbers) {
    auto s = Session::demo();
    // The product starts with one unit.
    auto product = makeProduct(s, "Штатив", 1);
    const std::string path = "/v1/crm/groups/" + std::to_string(product.id) + "/";
    const long long point = firstPointId(s);
    for (int round = 0; round < 4; ++round) {
        // Each request adds three units, and two requests race in each round.
        auto add = [&] { return s.patch(path, {{"inventory_form", {{"count", 3}, {"rental_point", point}}}}).status; };
        auto a = std::async(std::launch::async, add);
        auto b = std::async(std::launch::async, add);
        EXPECT_EQ(a.get(), 200);
        EXPECT_EQ(b.get(), 200);
    }
    auto rows = service().connect()->query("SELECT unique_id FROM inventories WHERE group_id = ?", {product.id});
    std::set<std::string> numbers;
    for (auto& r : rows.rows) numbers.insert(tovu::db::asText(r[0]));
    // 1 + 4 rounds × 2 requests × 3 units = 25.
    EXPECT_EQ(rows.size(), 25u);
    // As many distinct numbers as rows means no unique_id was handed out twice.
    EXPECT_EQ(numbers.size(), rows.size());
}

TEST(SharedDatabase, AUnitBeingBookedIsNotDisabledUnderTheBooking) {
    auto s = emptyTenant();
    long long unit = freshUnit(s);
    long long orderId = createOrder(s, json::object());
    service().connect()->query("UPDATE orders SET status = 1 WHERE id = ?", {orderId});
    // A booking whose transaction is still open when the unit is archived.
    auto booking = service().connect();
    booking->begin();
    // The booking row covers now to a day later and stays uncommitted until the archive request is
    // in flight.
    booking->query("INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at) VALUES (?, ?, ?, ?, ?)",
                   {s.tenantId, orderId, unit, tovu::isoFromSeconds(tovu::nowSeconds()),
                    tovu::isoFromSeconds(tovu::nowSeconds() + 86400)});
    auto archive = std::async(std::launch::async, [&] {
        return s.post("/v1/crm/disable/", {{"method", 1}, {"inventory_ids", {unit}}});
    });
    // The pause gives the disable request time to reach the database and wait behind the booking.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    booking->commit();
    auto r = archive.get();
    // The archive sees the committed booking and refuses with 409.
    EXPECT_EQ(r.status, 409) << r.body;
    EXPECT_EQ(r.json()["code"], "inventory_busy");
    auto unitRow = service().connect()->query("SELECT status, deleted FROM inventories WHERE id = ?", {unit});
    // The unit keeps status 0 and is not deleted.
    EXPECT_EQ(tovu::db::asInt(unitRow.rows[0][0]), 0);
    EXPECT_FALSE(tovu::db::asBool(unitRow.rows[0][1]));
}

TEST(SharedDatabase, AConnectionKeepsABoundedNumberOfPreparedStatements) {
    if (!service().postgres()) GTEST_SKIP() << "SQLite keeps its statements in the process";
    auto conn = service().connect();
    // 600 distinct statement texts each prepare a new statement on this connection.
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(tovu::db::asInt(conn->query("SELECT " + std::to_string(i) + " + ?::int", {1}).scalar()), i + 1);
    auto kept = tovu::db::asInt(conn->query("SELECT COUNT(*) FROM pg_prepared_statements").scalar());
    // The connection keeps at most 256 prepared statements.
    EXPECT_LE(kept, 256);
    // An evicted statement is prepared again when it comes back.
    EXPECT_EQ(tovu::db::asInt(conn->query("SELECT 0 + ?::int", {1}).scalar()), 1);
}
