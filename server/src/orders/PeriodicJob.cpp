/*
 * Runs a callback on a background thread at a fixed interval, on a database connection the thread
 * opens lazily and reopens after a failure. Failures are written to stderr as one-line JSON. The
 * constructor starts the thread, and the destructor sets the stop flag under the mutex and wakes
 * the wait, so shutdown does not sit out a full interval.
 */
#include "orders/PeriodicJob.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/Time.h"
#include "db/Connection.h"
#include "db/Database.h"

namespace tovu::orders {

// `thread_` is declared last, so every member it reads is initialised before `loop` starts.
PeriodicJob::PeriodicJob(db::Database& database, std::chrono::seconds interval, std::string name, Pass pass)
    : database_(database), interval_(interval), name_(std::move(name)), pass_(std::move(pass)),
      thread_([this] { loop(); }) {}

PeriodicJob::~PeriodicJob() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PeriodicJob::loop() {
    std::unique_ptr<db::Connection> conn;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The mutex is released while the pass runs, so the destructor can set the stop flag
        // without waiting on the pass itself.
        lock.unlock();
        try {
            if (!conn) conn = database_.connect();
            pass_(*conn, nowSeconds());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n",
                         nlohmann::json{{"event", name_ + "_failed"}, {"error", e.what()}}.dump().c_str());
            conn.reset();  // a broken connection is opened again next time
        }
        lock.lock();
        // The predicate catches a stop that was signalled while the pass ran, before the wait
        // began.
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}

}  // namespace tovu::orders
