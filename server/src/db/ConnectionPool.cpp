/*
 * Lends connections under one mutex: acquire reuses an idle one or, below the limit, opens a new
 * one, and a Lease's destructor returns it through release, which wakes one waiter.
 */
#include "db/ConnectionPool.h"

namespace tovu::db {

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    if (!available_.wait_for(lock, wait_, [&] { return !idle_.empty() || open_ < limit_; }))
        throw DbError("no free database connection", DbError::Kind::Busy);
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(c));
    }
    // The slot is counted before the unlocked connect so other threads cannot pass the limit
    // meanwhile; a failed connect gives the slot back and wakes a waiter.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, db_.connect());
    } catch (...) {
        std::lock_guard relock(mutex_);
        --open_;
        available_.notify_one();
        throw;
    }
}

void ConnectionPool::release(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
    available_.notify_one();
}

}  // namespace tovu::db
