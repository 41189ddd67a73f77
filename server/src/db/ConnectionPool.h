#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "db/Database.h"

namespace tovu::db {

// Hands out connections opened on demand, up to a limit; a request holds one
// for its whole life and gives it back when its lease ends. A request that
// finds none free within `wait` fails as busy rather than queueing forever.
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(&pool), conn_(std::move(c)) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(std::move(o.conn_)) {}
        ~Lease() { if (conn_) pool_->release(std::move(conn_)); }
        Connection& operator*() const { return *conn_; }
        Connection* operator->() const { return conn_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> conn_;
    };

    ConnectionPool(Database& db, size_t limit, std::chrono::milliseconds wait = std::chrono::seconds(10))
        : db_(db), limit_(limit), wait_(wait) {}
    Lease acquire();
    Database& database() { return db_; }

private:
    void release(std::unique_ptr<Connection> c);

    Database& db_;
    size_t limit_;
    std::chrono::milliseconds wait_;
    size_t open_ = 0;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace tovu::db
