/*
 * Holds one HTTP reply: a status, a body with its content type, extra headers, or an event stream
 * to send in place of a fixed body. json() defaults to 200, and empty() defaults to 204 with a
 * cleared content type.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tovu::http {

class EventStream;

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Set for server-sent events: the body is streamed from here until it closes.
    std::shared_ptr<EventStream> events;

    static Response json(const nlohmann::json& value, int status = 200) {
        Response r;
        r.status = status;
        // dump(-1) produces compact output with no indentation, and error_handler_t::replace puts
        // U+FFFD in place of invalid UTF-8 in strings instead of throwing.
        r.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return r;
    }
    static Response empty(int status = 204) {
        Response r;
        r.status = status;
        r.contentType.clear();
        return r;
    }
};

}  // namespace tovu::http
