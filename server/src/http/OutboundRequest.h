#pragma once
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

namespace tovu::http {

// A request of ours to an outside service.
struct OutboundRequest {
    std::string method = "POST";
    std::string url;  // http://host[:port]/path or https://... (certificates are checked)
    std::map<std::string, std::string> headers;
    std::string body;
    std::chrono::seconds timeout{20};
};

struct OutboundReply {
    int status = 0;
    std::string body;
};

// The outside service could not be reached, or did not answer in time.
class OutboundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends the request and waits for the whole answer; throws OutboundError on
// a bad address, a network or TLS failure, or a timeout.
OutboundReply send(const OutboundRequest& request);

}  // namespace tovu::http
