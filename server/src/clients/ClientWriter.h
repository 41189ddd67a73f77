#pragma once
#include "http/Request.h"

namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::clients {

// Creates and changes clients from a request body, with their documents and
// ratings, inside the caller's transaction. Bad input ends in a 400 with
// field errors before anything is written.
class ClientWriter {
public:
    explicit ClientWriter(const resources::ResourceEngine& engine) : engine_(engine) {}
    long long create(http::Request& req) const;
    void update(http::Request& req, long long id) const;

private:
    void writeRelated(http::Request& req, long long id, nlohmann::json& values) const;
    const resources::ResourceEngine& engine_;
};

}  // namespace tovu::clients
