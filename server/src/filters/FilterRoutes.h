#pragma once

namespace tovu::http {
class Router;
}

namespace tovu::filters {

// POST /v1/crm/filters/ {key, filter} and GET /v1/crm/filters/<key>/.
void registerFilterRoutes(http::Router& router);

}  // namespace tovu::filters
