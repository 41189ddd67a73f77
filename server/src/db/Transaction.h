/*
 * Ties a write transaction to a scope: begin runs in the constructor, and the destructor rolls
 * back unless commit succeeded.
 */
#pragma once
#include "db/Connection.h"

namespace tovu::db {

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : conn_(c) { conn_.begin(); }
    ~Transaction() {
        if (!done_) try { conn_.rollback(); } catch (...) {}
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // done_ is set only after commit returns, so a failed commit is still rolled back.
    void commit() { conn_.commit(); done_ = true; }

private:
    Connection& conn_;
    bool done_ = false;
};

}  // namespace tovu::db
