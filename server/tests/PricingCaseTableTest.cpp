// The price case table shared with the client's engine (testdata/pricing/*.json).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pricing/PeriodCalculator.h"
#include "pricing/PriceEngine.h"
#include "pricing/PricingJson.h"
#include "pricing/SetRepricing.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tovu::pricing;

namespace {

// The table lives beside the sources, found from this file's own path so that any build
// directory works; TOVU_PRICING_CASES may point at another folder of case files.
fs::path caseDirectory() {
    // Only a set, non-empty value overrides the default; an empty variable falls through to the
    // folder beside the sources.
    if (const char* dir = std::getenv("TOVU_PRICING_CASES"); dir && *dir) return dir;
    // Three parent_path steps climb from this file to tests, then server, then the folder holding
    // server, where testdata/pricing is expected.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "testdata" / "pricing";
}

// One row of a table file: kind picks the engine that runs it, and a non-empty expectedError makes
// it a failure case whose expected block is ignored.
struct PricingCase {
    std::string file;
    std::string name;
    std::string kind;
    json input;
    json expected;
    std::string expectedError;  // the engine must fail with this message
};

// A file without "cases", or a case without "name" or "input", makes at() throw while the
// parameters are being built. kind defaults to "order", expected to an empty object and
// expected_error to empty.
std::vector<PricingCase> loadCases() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(caseDirectory())) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, so the paths are sorted to keep case order, and with it each
    // test's index and name, stable.
    std::sort(files.begin(), files.end());
    std::vector<PricingCase> cases;
    for (const auto& path : files) {
        std::ifstream in(path);
        const json table = json::parse(in);
        for (const auto& entry : table.at("cases")) {
            cases.push_back({path.filename().string(), entry.at("name").get<std::string>(),
                             entry.value("kind", "order"), entry.at("input"), entry.value("expected", json::object()),
                             entry.value("expected_error", "")});
        }
    }
    return cases;
}

// The ask keys are tried in a fixed order (default_period, total_days, work_days, amount), so an
// ask holding several uses only the first. One holding none reports the calculator's end.
json runPeriod(const json& input) {
    const PeriodCalculator calculator(input.at("order"), input.value("context", json::object()));
    const json& ask = input.at("ask");
    if (ask.contains("default_period")) {
        const auto end = calculator.endForDefaultPeriod(ask["default_period"]);
        // An absent end is reported as JSON null.
        return {{"end", end ? json(formatMoment(*end)) : json()}};
    }
    if (ask.contains("total_days")) return calculator.forTotalDays(ask["total_days"]).toJson();
    if (ask.contains("work_days")) return calculator.forWorkDays(ask["work_days"]).toJson();
    if (ask.contains("amount")) return calculator.forAmount(ask["amount"]).toJson();
    return calculator.atEnd().toJson();
}

// An unknown kind throws invalid_argument, which passes only as an error case expecting that exact
// message.
json run(const PricingCase& entry) {
    if (entry.kind == "order") return toJson(PriceEngine::priceOrder(orderInputFromJson(entry.input)));
    if (entry.kind == "set") return {{"lines", SetRepricing::toJson(SetRepricing::fromJson(entry.input).reprice())}};
    if (entry.kind == "period") return runPeriod(entry.input);
    throw std::invalid_argument("unknown case kind " + entry.kind);
}

class PricingCaseTable : public testing::TestWithParam<PricingCase> {};

TEST_P(PricingCaseTable, MatchesExpected) {
    const PricingCase& entry = GetParam();
    SCOPED_TRACE(entry.file + ": " + entry.name);
    if (!entry.expectedError.empty()) {
        try {
            run(entry);
            // Reached only when run returned without throwing.
            ADD_FAILURE() << "expected the error " << entry.expectedError;
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), entry.expectedError);
        }
        return;
    }
    const json actual = run(entry);
    // Only the keys named in expected are compared. Extra keys in actual are ignored, and a
    // missing one reads as null; for example, expected {"total": "100.00"} checks actual["total"]
    // alone.
    for (const auto& [key, expected] : entry.expected.items()) {
        EXPECT_EQ(actual.value(key, json()), expected) << key;
    }
}

// The index counts across all loaded cases, not within one file, and each non-alphanumeric
// character becomes an underscore: "rent-days.json" at index 3 gives "rent_days_3".
std::string caseName(const testing::TestParamInfo<PricingCase>& info) {
    std::string name = fs::path(info.param.file).stem().string() + "_" + std::to_string(info.index);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// loadCases runs when the parameters are generated, before any of these tests run, so a malformed
// table stops the whole suite.
INSTANTIATE_TEST_SUITE_P(Shared, PricingCaseTable, testing::ValuesIn(loadCases()), caseName);

}  // namespace
