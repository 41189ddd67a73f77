/*
 * Sends hand-built bytes over loopback with a deadline, for requests that HttpClient cannot
 * express. sendRaw runs connect, write and read asynchronously on one io_context and returns
 * whatever the read put into the Reply. Status stays 0 when the connect, the read or the deadline
 * fails. sendRequest builds a request head with an optional bearer token, tenant header and JSON
 * type, then hands it to sendRaw.
 */
#include <utility>  // Asio's awaitable.hpp uses std::exchange without including it

#include "support/RawHttp.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace tovu::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

Reply sendRaw(unsigned short port, const std::string& bytes, std::chrono::milliseconds timeout) {
    asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    Reply reply;
    beast::flat_buffer buffer;
    bhttp::response_parser<bhttp::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    // Set before connecting, this deadline bounds the stream's asynchronous operations. When it
    // expires they fail, and ioc.run returns with the reply as it stands.
    stream.expires_after(timeout);
    stream.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [&](beast::error_code ec) {
        if (ec) return;
        // Written and read at once: the service may answer (and close) before it has read it all.
        asio::async_write(stream, asio::buffer(bytes), [](beast::error_code, size_t) {});
        bhttp::async_read(stream, buffer, parser, [&](beast::error_code readEc, size_t) {
            if (readEc) return;
            const auto& res = parser.get();
            reply.status = static_cast<int>(res.result_int());
            for (const auto& h : res) {
                std::string name(h.name_string());
                for (auto& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
                reply.headers[name] = std::string(h.value());
            }
            reply.body = res.body();
            beast::error_code ignored;
            stream.socket().close(ignored);
        });
    });
    ioc.run();
    return reply;
}

Reply sendRequest(unsigned short port, const std::string& method, const std::string& target, const std::string& body,
                  const std::string& access, long long tenant, std::chrono::milliseconds timeout) {
    std::string head = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!access.empty()) head += "Authorization: Bearer " + access + "\r\n";
    if (tenant > 0) head += "X-Tenant-Id: " + std::to_string(tenant) + "\r\n";
    if (!body.empty()) head += "Content-Type: application/json\r\n";
    // Content-Length is always sent, as 0 for an empty body. Connection: close asks the service to
    // end the connection after it answers.
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return sendRaw(port, head + body, timeout);
}

}  // namespace tovu::test
