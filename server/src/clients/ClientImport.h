#pragma once
#include "http/Request.h"
#include "http/Response.h"

namespace tovu::clients {

class ClientWriter;

// Spreadsheet import of individuals or companies: POST
// "v1/crm/clients/import/<individual|legal>/" with `{data: [row, ...]}`.
// All rows are saved, or none: a row with problems answers 400 with one field
// error object per row under `data` (and the same as `errors` of `row`,
// `column`, `info`).
class ClientImport {
public:
    static http::Response run(http::Request& req, const ClientWriter& writer);
};

}  // namespace tovu::clients
