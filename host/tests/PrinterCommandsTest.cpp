/*
 * Runs the printer commands through the real dispatcher against a Printer subclass that records
 * each job and the thread it ran on, and returns configurable results. The fixture owns a
 * QCoreApplication. Its call helper pumps events until the answer arrives and checks that the
 * answer lands on the context object's thread. The tests check that malformed arguments are
 * refused before the printer is touched, that bytes pass through unchanged off the UI thread, and
 * that printer errors come back as rejections carrying their text.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QThread>
#include <optional>

#include "bridge/CommandDispatcher.h"
#include "bridge/CommandRegistry.h"
#include "bridge/OsError.h"
#include "bridge/PermissionSet.h"
#include "printer/PrinterCommands.h"

namespace {

// Records what reached the spooler and the thread it was reached on.
class RecordingPrinter : public Printer {
public:
    ListResult list() override
    {
        // Locked because list() and print() run on a worker thread while the test thread later
        // reads these fields.
        QMutexLocker lock(&mutex);
        thread = QThread::currentThread();
        return listResult;
    }
    QString print(const QString &name, const QByteArray &data) override
    {
        QMutexLocker lock(&mutex);
        thread = QThread::currentThread();
        jobs.append({name, data});
        return printError;
    }

    QMutex mutex;
    QThread *thread = nullptr;
    ListResult listResult;
    QString printError;
    QList<QPair<QString, QByteArray>> jobs;
};

class PrinterCommandsTest : public ::testing::Test {
protected:
    // The members are declared so that the printer exists before commands takes it and the
    // registry exists before the dispatcher.
    PrinterCommandsTest()
        : printer(std::make_shared<RecordingPrinter>()), commands(printer), dispatcher(registry, permissions)
    {
        commands.registerCommands(registry);
    }

    // Dispatches like the bridge and waits for the answer that the UI thread receives.
    QJsonObject call(const QString &command, const char *args)
    {
        std::optional<QJsonObject> outcome;
        CommandReply reply(command, &context, [&](const QJsonObject &o) {
            EXPECT_EQ(QThread::currentThread(), context.thread());
            outcome = o;
        });
        dispatcher.dispatch(command, QJsonDocument::fromJson(args).object(), reply);
        // Waits up to 50 ms per round for posted events, looping until the reply's callback has
        // filled outcome.
        while (!outcome)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return *outcome;
    }

    int argc = 0;
    // Declared before everything that posts events, so the application object exists before any
    // processEvents() call.
    QCoreApplication app{argc, nullptr};
    QObject context;
    std::shared_ptr<RecordingPrinter> printer;
    CommandRegistry registry;
    // Empty, yet every printer call in these tests reaches its handler.
    PermissionSet permissions{{}};
    PrinterCommands commands;
    CommandDispatcher dispatcher;
};

TEST_F(PrinterCommandsTest, BadArgumentsNeverReachTheSpooler)
{
    const struct {
        const char *args;
        const char *named;
    } cases[] = {
        {R"({"name":"Kitchen"})", "`data`"},
        {R"({"data":[1,2]})", "`name`"},
        {R"({"name":"Kitchen","data":[1,256]})", "`data`"},
        {R"({"name":"Kitchen","data":"AAEC"})", "`data`"},
        {R"({"name":"Kitchen","data":[0.5]})", "`data`"},
    };
    for (const auto &c : cases) {
        const QJsonObject outcome = call("printer_print", c.args);
        EXPECT_EQ(outcome.value("ok"), false) << c.args;
        EXPECT_TRUE(outcome.value("error").toString().contains(c.named)) << outcome.value("error").toString().toStdString();
    }
    EXPECT_TRUE(printer->jobs.isEmpty());
}

TEST_F(PrinterCommandsTest, PrintsEveryByteUnchangedOffTheUiThread)
{
    // The name mixes Cyrillic with an emoji written as a UTF-16 surrogate pair and must reach the
    // printer as the same text. The data covers 0, ESC, 128 and 255 and must arrive as exactly
    // those six bytes.
    const QJsonObject outcome = call("printer_print", R"({"name":"Касса 1 \ud83d\udda8","data":[0,27,64,128,255,10]})");
    // A successful print resolves with a null value.
    EXPECT_EQ(outcome, (QJsonObject{{"ok", true}, {"value", QJsonValue::Null}}));
    ASSERT_EQ(printer->jobs.size(), 1);
    EXPECT_EQ(printer->jobs[0].first, QString::fromUtf8("Касса 1 \xF0\x9F\x96\xA8"));
    EXPECT_EQ(printer->jobs[0].second, QByteArray::fromHex("001b4080ff0a"));
    EXPECT_NE(printer->thread, QThread::currentThread());

    // An empty data array is valid and is passed on as an empty job.
    EXPECT_EQ(call("printer_print", R"({"name":"Kitchen","data":[]})").value("ok"), true);
    EXPECT_TRUE(printer->jobs[1].second.isEmpty());
}

TEST_F(PrinterCommandsTest, SpoolerFailuresRejectWithTheirText)
{
    printer->printError = OsError::text("The printer or class does not exist.", 1030);
    EXPECT_EQ(call("printer_print", R"({"name":"nowhere","data":[1]})"),
              (QJsonObject{{"ok", false}, {"error", "The printer or class does not exist. (os error 1030)"}}));

    printer->listResult.error = OsError::text("Connection refused", 111);
    EXPECT_EQ(call("printer_list", "{}").value("error"), "Connection refused (os error 111)");
    EXPECT_NE(printer->thread, QThread::currentThread());

    // Names with no error, so the list resolves with those names in the same order.
    printer->listResult = {{"Receipts", "Kitchen"}, {}};
    EXPECT_EQ(call("printer_list", "{}").value("value"), (QJsonArray{"Receipts", "Kitchen"}));
}

} // namespace
