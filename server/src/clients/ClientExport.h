#pragma once
#include "http/Request.h"
#include "http/Response.h"

namespace tovu::resources {
class ResourceEngine;
}

namespace tovu::clients {

// All clients the list filters select, for a download: the client records as
// JSON, or with `format=csv` a CSV file of the export columns. Needs the
// permission to view clients.
class ClientExport {
public:
    static http::Response run(http::Request& req, const resources::ResourceEngine& engine);
};

}  // namespace tovu::clients
