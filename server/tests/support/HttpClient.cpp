/*
 * A blocking HTTP/1.1 client for loopback tests: send opens a fresh connection for each request,
 * writes it, parses the whole response into a Reply with lower-cased header names, and shuts the
 * socket down. webSocketEcho does one WebSocket message round trip the same way. Reply::json and
 * Reply::header read a Reply without throwing on bad JSON or a missing header.
 */
#include <utility>  // Asio's awaitable.hpp uses std::exchange without including it

#include "support/HttpClient.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>

namespace tovu::test {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = boost::asio::ip::tcp;

nlohmann::json Reply::json() const {
    // With exceptions off, invalid JSON parses to a discarded value, which becomes null json, so
    // tests see null instead of an exception.
    auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

std::string Reply::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
}

Reply HttpClient::send(const std::string& method, const std::string& target, const std::string& body,
                       const std::map<std::string, std::string>& headers) const {
    boost::asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
    bhttp::request<bhttp::string_body> req{bhttp::string_to_verb(method), target, 11};
    req.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port_));
    bool hasType = false;
    for (const auto& [k, v] : headers) {
        req.set(k, v);
        if (k == "Content-Type") hasType = true;
    }
    // A non-empty body with no "Content-Type" entry is labelled application/json, and an empty
    // body gets no type.
    if (!body.empty() && !hasType) req.set(bhttp::field::content_type, "application/json");
    req.body() = body;
    // Sets Content-Length from the body before the request is written.
    req.prepare_payload();
    bhttp::write(stream, req);
    beast::flat_buffer buffer;
    bhttp::response_parser<bhttp::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    bhttp::read(stream, buffer, parser);
    auto& res = parser.get();
    Reply reply;
    reply.status = static_cast<int>(res.result_int());
    for (const auto& h : res) {
        std::string name(h.name_string());
        // Names are lower-cased so Reply::header lookups can use lower-case keys. When a header
        // repeats, only its last value is kept.
        for (auto& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        reply.headers[name] = std::string(h.value());
    }
    reply.body = res.body();
    beast::error_code ec;
    stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    return reply;
}

std::string webSocketEcho(unsigned short port, const std::string& target, const std::string& text) {
    boost::asio::io_context ioc;
    beast::websocket::stream<beast::tcp_stream> ws(ioc);
    beast::get_lowest_layer(ws).connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    ws.handshake("127.0.0.1:" + std::to_string(port), target);
    ws.write(boost::asio::buffer(text));
    beast::flat_buffer buffer;
    ws.read(buffer);
    std::string answer = beast::buffers_to_string(buffer.data());
    beast::error_code ec;
    ws.close(beast::websocket::close_code::normal, ec);
    return answer;
}

}  // namespace tovu::test
