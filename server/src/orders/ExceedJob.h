#pragma once
#include "orders/PeriodicJob.h"

namespace tovu::orders {

// Overdue control: orders out (in rent) whose planned end has passed become
// EXCEED; auto-renewing ones instead extend their end to the next tariff
// boundary. Runs in the background every `interval`, in one service process
// at a time; each order changes in its own transaction, so one that fails is
// logged and skipped while the others are applied.
class ExceedJob {
public:
    ExceedJob(db::Database& database, std::chrono::seconds interval);

    // One pass at the moment `now` (epoch seconds); returns how many orders changed.
    static int runOnce(db::Connection& conn, long long now);

private:
    PeriodicJob job_;
};

}  // namespace tovu::orders
