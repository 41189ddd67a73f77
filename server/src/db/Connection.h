#pragma once
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/DbResult.h"

namespace tovu::db {

enum class Dialect { Sqlite, Postgres };

// Statements run through query() by every connection of this process; the
// service's tests compare routes by it (a list must not query per row).
inline std::atomic<long long> statementsRun{0};

// A failed statement; the kind tells clashes with constraints apart, and a
// busy database (locks held too long, a write conflict, no free connection)
// from a broken statement: the same request may succeed when tried again.
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, Unique, ForeignKey, Busy };
    DbError(const std::string& what, Kind kind) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }
    bool uniqueViolation() const { return kind_ == Kind::Unique; }
    bool busy() const { return kind_ == Kind::Busy; }

private:
    Kind kind_;
};

// One open connection. Statements use "?" placeholders in both dialects;
// parameters are JSON scalars (booleans are bound natively per driver).
class Connection {
public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    virtual DbResult query(const std::string& sql, const std::vector<Json>& params = {}) = 0;
    // Runs a script of several statements without parameters (migrations).
    virtual void execScript(const std::string& sql) = 0;
    // Starts a write transaction (SQLite takes the write lock at once, so
    // concurrent writers wait instead of failing half-way).
    virtual void begin() = 0;
    // A consistent snapshot for the reads of one request (SQLite takes its
    // locks once instead of per statement); begin() inside it ends it first.
    virtual void beginRead() {}
    virtual void endRead() {}
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

}  // namespace tovu::db
