#pragma once
#include <string>

#include "db/Connection.h"

namespace tovu::db {

// Makes a periodic job run in one service process at a time when several
// share one PostgreSQL: a session advisory lock named after the job, tried
// without waiting (a process that finds it taken skips this round). SQLite
// belongs to one process, so there it is always held.
class JobLock {
public:
    JobLock(Connection& conn, const std::string& job);
    ~JobLock();
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;
    bool held() const { return held_; }

    // The lock's key: stable across processes and builds.
    static long long key(const std::string& job);

private:
    Connection& conn_;
    long long key_;
    bool held_ = false;
    bool advisory_ = false;
};

}  // namespace tovu::db
