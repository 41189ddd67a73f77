#pragma once
// Counting the statements a request runs, for tests that hold list routes to a
// fixed number of queries whatever their page size.
#include <utility>

#include <gtest/gtest.h>

#include "db/Connection.h"
#include "support/TestService.h"

namespace tovu::test {

inline long long statementsOf(const Session& s, const std::string& target) {
    const long long before = tovu::db::statementsRun.load();
    auto reply = s.get(target);
    const long long after = tovu::db::statementsRun.load();
    EXPECT_EQ(reply.status, 200) << target << ": " << reply.body;
    return after - before;
}

// The statements of two requests, measured again when they differ: the
// service's periodic jobs may run statements meanwhile, a per-row route
// differs every time.
inline std::pair<long long, long long> compareStatements(const Session& s, const std::string& a,
                                                         const std::string& b) {
    std::pair<long long, long long> counts;
    for (int attempt = 0; attempt < 3; ++attempt) {
        counts = {statementsOf(s, a), statementsOf(s, b)};
        if (counts.first == counts.second) break;
    }
    return counts;
}

}  // namespace tovu::test
