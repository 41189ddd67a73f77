#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <string>

namespace tovu::test {

struct Reply {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    nlohmann::json json() const;
    std::string header(const std::string& name) const;
};

// A plain HTTP/1.1 client for talking to the service under test.
class HttpClient {
public:
    explicit HttpClient(unsigned short port) : port_(port) {}
    Reply send(const std::string& method, const std::string& target, const std::string& body = {},
               const std::map<std::string, std::string>& headers = {}) const;
    unsigned short port() const { return port_; }

private:
    unsigned short port_;
};

// Opens a WebSocket, sends one text message and returns the first answer.
std::string webSocketEcho(unsigned short port, const std::string& target, const std::string& text);

}  // namespace tovu::test
