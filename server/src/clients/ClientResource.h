#pragma once
#include <nlohmann/json.hpp>

#include "resources/ResourceDecl.h"

namespace tovu::db {
class Connection;
}

namespace tovu::clients {

using Json = nlohmann::json;

// The client record as the API shows and takes it: fields, list filters and
// search, checks of what is written.
class ClientResource {
public:
    static const resources::ResourceDecl& decl();
    // Adds what lives in other tables (rating relations) to client records.
    static void enrich(db::Connection& conn, long long tenantId, Json& records);
    // Keys of the values collectValues() leaves for the caller to write elsewhere.
    static constexpr const char* kTicks = "__ticks";
    static constexpr const char* kIndividual = "__individual";
    static constexpr const char* kLegal = "__legal";
};

}  // namespace tovu::clients
