#pragma once

namespace tovu::db {
class Connection;
}

namespace tovu::orders {

// The late-return penalty: an order still out (in rent or overdue) with the penalty on and a
// step chosen (`penalty_step_duriation`) accrues, once the planned end and the tenant's free
// waiting time (`order_penalty_buffer_duration`) have passed, one penalty per step begun. A
// step costs what the lines still out cost for that long at their tariffs, times the chosen
// option's `value` (1 when it has none). The steps already accrued are kept on the order, so a
// pass adds only steps that are new; one service process runs it at a time.
class PenaltyJob {
public:
    // One pass at the moment `now` (epoch seconds); returns how many orders accrued.
    static int runOnce(db::Connection& conn, long long now);
};

}  // namespace tovu::orders
