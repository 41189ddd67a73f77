#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tovu::db {
class Connection;
class Database;
}  // namespace tovu::db

namespace tovu::orders {

// Runs `pass` in the background every `interval` on a connection of its own (opened again after
// a failure, which is logged under `name`). The pass takes its own job lock.
class PeriodicJob {
public:
    using Pass = std::function<void(db::Connection&, long long now)>;
    PeriodicJob(db::Database& database, std::chrono::seconds interval, std::string name, Pass pass);
    ~PeriodicJob();
    PeriodicJob(const PeriodicJob&) = delete;
    PeriodicJob& operator=(const PeriodicJob&) = delete;

private:
    void loop();

    db::Database& database_;
    std::chrono::seconds interval_;
    std::string name_;
    Pass pass_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tovu::orders
