/*
 * Queues a mail as a row in outbox and writes one JSON log line for it to stderr. The secret is
 * added to that line only in development mode.
 */
#include "auth/Outbox.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::auth {

void Outbox::send(db::Connection& conn, long long tenantId, const std::string& to, const std::string& kind,
                  const std::string& subject, const std::string& body, const std::string& secret) const {
    conn.query("INSERT INTO outbox (tenant_id, to_address, kind, subject, body) VALUES (?, ?, ?, ?, ?)",
               {tenantId ? nlohmann::json(tenantId) : nlohmann::json(nullptr), to, kind, subject, body});
    nlohmann::json line = {{"ts", nowIso()}, {"event", "mail_queued"}, {"to", to}, {"kind", kind}};
    // An empty secret never adds the code field, even in development mode.
    if (devMode_ && !secret.empty()) line["code"] = secret;
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace tovu::auth
