#include "db/JobLock.h"

#include <cstdint>

namespace tovu::db {

long long JobLock::key(const std::string& job) {
    // FNV-1a over "tovu-job:" and the name.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : "tovu-job:" + job) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<long long>(h >> 1);
}

JobLock::JobLock(Connection& conn, const std::string& job) : conn_(conn), key_(key(job)) {
    if (conn.dialect() != Dialect::Postgres) {
        held_ = true;
        return;
    }
    advisory_ = true;
    held_ = asBool(conn.query("SELECT pg_try_advisory_lock(?::bigint)", {key_}).scalar());
}

JobLock::~JobLock() {
    if (!advisory_ || !held_) return;
    try {
        conn_.query("SELECT pg_advisory_unlock(?::bigint)", {key_});
    } catch (...) {
        // A lost connection has released the lock with it.
    }
}

}  // namespace tovu::db
