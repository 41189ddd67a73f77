/*
 * Checks ArgumentChecker::check against the argument declarations of two commands. For each JSON
 * argument object it expects either no error or one exact message. Each message names the command
 * and the argument, using a dotted path such as `opts.port` for fields inside a record.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "bridge/ArgumentChecker.h"

namespace {

// Text that does not parse, or is not a JSON object, yields an empty object.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// The declarations of two commands the page relies on.
const QList<ArgSpec> printerPrint{ArgSpec::string("name"), ArgSpec::bytes("data")};
// Port must fall between 0 and 65535, while timeoutMs only has a lower bound of 0.
const QList<ArgSpec> smartPosRequest{ArgSpec::record(
    "opts", {ArgSpec::string("host"), ArgSpec::integer("port", 0, 65535).optional(), ArgSpec::string("path"),
             ArgSpec::string("method").optional(), ArgSpec::object("query").optional(),
             ArgSpec::stringMap("headers").optional(), ArgSpec::string("body").optional(),
             ArgSpec::integer("timeoutMs", 0).optional()})};

} // namespace

// In these cases, null counts as missing, and 256, 1.5 or a string all fail the byte-array check.
// A record accepts a key it does not declare ("extra") but checks the types of its declared
// fields, so 70000 for port is out of range.
TEST(ArgumentChecker, RejectionNamesTheArgumentAndTheCommand)
{
    const struct {
        const QList<ArgSpec> *specs;
        const char *command;
        const char *args;
        // Empty means the arguments must be accepted.
        const char *error;  // empty: accepted
    } cases[] = {
        {&printerPrint, "printer_print", R"({"name":"POS-80","data":[27,64,255,0]})", ""},
        {&printerPrint, "printer_print", R"({"name":"POS-80"})",
         "command printer_print: missing required argument `data`"},
        {&printerPrint, "printer_print", R"({"name":"POS-80","data":null})",
         "command printer_print: missing required argument `data`"},
        {&printerPrint, "printer_print", R"({"name":"POS-80","data":[256]})",
         "command printer_print: invalid argument `data`: expected an array of integers 0-255"},
        {&printerPrint, "printer_print", R"({"name":"POS-80","data":[1.5]})",
         "command printer_print: invalid argument `data`: expected an array of integers 0-255"},
        {&printerPrint, "printer_print", R"({"name":"POS-80","data":"AAEC"})",
         "command printer_print: invalid argument `data`: expected an array of integers 0-255"},
        {&printerPrint, "printer_print", R"({"name":7,"data":[]})",
         "command printer_print: invalid argument `name`: expected a string"},
        {&smartPosRequest, "smart_pos_request", R"({"opts":{"host":"10.0.0.5","path":"/v2/status","extra":1}})", ""},
        {&smartPosRequest, "smart_pos_request", R"({"opts":{"host":"10.0.0.5","path":"/v2/x","port":70000}})",
         "command smart_pos_request: invalid argument `opts.port`: expected an integer from 0 to 65535"},
        {&smartPosRequest, "smart_pos_request", R"({"opts":{"host":"10.0.0.5"}})",
         "command smart_pos_request: missing required argument `opts.path`"},
        {&smartPosRequest, "smart_pos_request", R"({"opts":{"host":"h","path":"/","headers":{"a":1}}})",
         "command smart_pos_request: invalid argument `opts.headers`: expected an object of strings"},
        {&smartPosRequest, "smart_pos_request", R"({"opts":"h"})",
         "command smart_pos_request: invalid argument `opts`: expected an object"},
    };
    // value_or turns an accepted result into an empty string, so one comparison covers both
    // outcomes.
    for (const auto &c : cases) {
        const auto error = ArgumentChecker::check(c.command, *c.specs, json(c.args));
        // The streamed argument text identifies which case failed.
        EXPECT_EQ(error.value_or(QString()), QString(c.error)) << c.args;
    }
}

TEST(ArgumentChecker, ChannelArgumentIsAReferenceToAPageCallback)
{
    const QList<ArgSpec> specs{ArgSpec::channel("onEvent")};
    // A channel must be an object carrying the __tovuChannel key, so here there is no error.
    EXPECT_FALSE(ArgumentChecker::check("stream_chat", specs, json(R"({"onEvent":{"__tovuChannel":3}})")));
    // A bare number is not a channel reference and is rejected.
    EXPECT_TRUE(ArgumentChecker::check("stream_chat", specs, json(R"({"onEvent":3})")));
    // An object with a different key is rejected too.
    EXPECT_TRUE(ArgumentChecker::check("stream_chat", specs, json(R"({"onEvent":{"id":3}})")));
}
