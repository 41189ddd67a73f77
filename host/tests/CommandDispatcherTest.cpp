/*
 * Tests the command dispatcher against a registry of five stub commands. A handler must run only
 * after its arguments, its exact name and the window's permissions all pass. A reply settled on a
 * worker thread must arrive on the thread of the reply's context object. A handler that drops its
 * reply must still settle the call. The fixture's call helper builds a reply whose callback
 * records the answer, dispatches, and returns whatever was recorded by the time dispatch returns.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QThreadPool>

#include "bridge/CommandDispatcher.h"
#include "bridge/CommandRegistry.h"
#include "bridge/OsError.h"
#include "bridge/PermissionSet.h"

namespace {

// Collects what the page would receive.
struct Outcome {
    QJsonObject value;
    bool settled = false;
};

class CommandDispatcherTest : public ::testing::Test {
protected:
    // The members are declared in the order context, registry, permissions, dispatcher, so the
    // registry and permission set already exist when the dispatcher is built from them here.
    CommandDispatcherTest() : dispatcher(registry, permissions)
    {
        // Resolves with the length of the decoded data, so the arguments [1,2,3] in the first test
        // give the value 3.
        registry.add({"printer_print", {ArgSpec::string("name"), ArgSpec::bytes("data")},
                      [this](const CommandCall &call, const CommandReply &reply) {
                          ++handlerRuns;
                          reply.resolve(static_cast<int>(call.bytes("data").size()));
                      }});
        // Both window_set_title and app_version pass a trailing true, and only app_version is in
        // the fixture's permission set. The test therefore expects window_set_title to be refused
        // by permissions while app_version and printer_print both run.
        registry.add({"window_set_title", {ArgSpec::string("title")},
                      [this](const CommandCall &, const CommandReply &reply) {
                          ++handlerRuns;
                          reply.resolve();
                      },
                      true});
        registry.add({"app_version", {}, [](const CommandCall &, const CommandReply &reply) { reply.resolve("1.0"); }, true});
        registry.add({"printer_list", {}, [](const CommandCall &, const CommandReply &reply) {
                          // Rejects from a global thread-pool thread with code 5, which the later
                          // test expects as "Access is denied. (os error 5)".
                          QThreadPool::globalInstance()->start([reply] { reply.reject(OsError::text("Access is denied.", 5)); });
                      }});
        // Neither resolves nor rejects, and drops the reply.
        registry.add({"forgetful", {}, [](const CommandCall &, const CommandReply &) {}});
    }

    Outcome call(const QString &command, const char *args)
    {
        Outcome outcome;
        // The callback captures outcome by reference, so it must only fire while call() is still
        // running.
        CommandReply reply(command, &context, [&outcome](const QJsonObject &o) {
            outcome.value = o;
            outcome.settled = true;
        });
        // Unparsable JSON yields an empty object, so the arguments then count as missing.
        dispatcher.dispatch(command, QJsonDocument::fromJson(args).object(), reply);
        return outcome;
    }

    QObject context;
    CommandRegistry registry;
    // Holds only app_version.
    PermissionSet permissions{{"app_version"}};
    CommandDispatcher dispatcher;
    int handlerRuns = 0;
};

TEST_F(CommandDispatcherTest, RoutesByExactNameAfterTheChecks)
{
    EXPECT_EQ(call("printer_print", R"({"name":"p","data":[1,2,3]})").value,
              (QJsonObject{{"ok", true}, {"value", 3}}));
    EXPECT_EQ(handlerRuns, 1);

    const struct {
        const char *command;
        const char *args;
        const char *error;
    } rejected[] = {
        {"printer_print", R"({"name":"p"})", "command printer_print: missing required argument `data`"},
        {"Printer_Print", R"({"name":"p","data":[]})", "command Printer_Print not found"},
        {"window_set_title", R"({"title":"x"})", "command window_set_title not allowed by the window's permissions"},
    };
    // Each case must fail with exactly its expected text and the ok flag false.
    for (const auto &c : rejected) {
        const Outcome outcome = call(c.command, c.args);
        EXPECT_EQ(outcome.value, (QJsonObject{{"ok", false}, {"error", c.error}})) << c.command;
    }
    EXPECT_EQ(handlerRuns, 1);  // no rejected call reached a handler
    EXPECT_EQ(call("app_version", "{}").value.value("value"), "1.0");
}

TEST_F(CommandDispatcherTest, WorkerThreadFailureArrivesOnTheCallersThread)
{
    int argc = 0;
    // The event loop is needed for the worker thread's rejection to be delivered on the context
    // object's thread. The callback's app.quit() ends exec() once the answer has landed.
    QCoreApplication app(argc, nullptr);
    Outcome outcome;
    CommandReply reply("printer_list", &context, [&](const QJsonObject &o) {
        // The answer must come on the thread that owns context, not on the pool thread that
        // rejected.
        EXPECT_EQ(QThread::currentThread(), context.thread());
        outcome.value = o;
        outcome.settled = true;
        app.quit();
    });
    dispatcher.dispatch("printer_list", {}, reply);
    app.exec();
    EXPECT_EQ(outcome.value.value("error"), "Access is denied. (os error 5)");
}

TEST_F(CommandDispatcherTest, HandlerThatNeverAnswersStillSettlesTheCall)
{
    // The forgetful handler never answers, yet the call is still settled, as a failure, by the
    // time dispatch returns.
    const Outcome outcome = call("forgetful", "{}");
    ASSERT_TRUE(outcome.settled);
    EXPECT_EQ(outcome.value.value("ok"), false);
}

} // namespace
