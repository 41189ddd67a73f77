#pragma once
#include <string>

namespace tovu::db {
class Connection;
}

namespace tovu::auth {

// Outgoing mail. No mail server is reachable from here, so messages are kept
// in the outbox table for a sender to pick up, with a log line that never
// carries the secret (unless the service runs in development mode).
class Outbox {
public:
    explicit Outbox(bool devMode) : devMode_(devMode) {}
    // `secret` is part of the body; it is shown in the log only in development mode.
    void send(db::Connection& conn, long long tenantId, const std::string& to, const std::string& kind,
              const std::string& subject, const std::string& body, const std::string& secret = {}) const;

private:
    bool devMode_;
};

}  // namespace tovu::auth
