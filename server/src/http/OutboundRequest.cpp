// Requests of ours to outside services (Boost.Beast client, TLS by OpenSSL).
#include <utility>  // Asio's awaitable.hpp uses std::exchange without including it

#include "http/OutboundRequest.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>

#include <exception>
#include <optional>
#include <regex>

namespace tovu::http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// Outside answers are small JSON documents; anything far larger is refused.
constexpr size_t kMaxAnswer = 8 * 1024 * 1024;

// A parsed URL: the host without IPv6 brackets, the port as text for the resolver, and a target
// that always starts with '/'.
struct Address {
    bool tls = false;
    std::string host, port, target;
};

Address parse(const std::string& url) {
    // Only http and https are accepted, with a host, an optional port of up to five digits and an
    // optional path or query; a fragment, user info or other scheme fails the match. The regex is
    // built once, on first use.
    static const std::regex pattern(R"(^(https?)://(\[[0-9A-Fa-f:.]+\]|[^/:?#\[\]@]+)(?::(\d{1,5}))?([/?][^#]*)?$)");
    std::smatch m;
    if (!std::regex_match(url, m, pattern)) throw OutboundError("not an http(s) address");
    Address a;
    a.tls = m[1] == "https";
    a.host = m[2];
    if (a.host.front() == '[') a.host = a.host.substr(1, a.host.size() - 2);
    a.port = m[3].matched ? m[3].str() : a.tls ? "443" : "80";
    a.target = m[4].matched ? m[4].str() : "/";
    if (a.target.front() == '?') a.target = "/" + a.target;
    return a;
}

// Beast's timeouts apply to asynchronous operations only, so the exchange
// runs as a coroutine on its own context.
template <class Stream>
asio::awaitable<OutboundReply> exchange(Stream& stream, bhttp::request<bhttp::string_body>& req) {
    co_await bhttp::async_write(stream, req, asio::use_awaitable);
    beast::flat_buffer buffer;
    bhttp::response_parser<bhttp::string_body> parser;
    // An answer larger than kMaxAnswer makes the read fail instead of growing the body.
    parser.body_limit(kMaxAnswer);
    co_await bhttp::async_read(stream, buffer, parser, asio::use_awaitable);
    // Every status, 4xx and 5xx included, comes back as a reply; only transport failures throw.
    co_return OutboundReply{static_cast<int>(parser.get().result_int()), parser.get().body()};
}

asio::awaitable<OutboundReply> run(const Address& a, bhttp::request<bhttp::string_body>& req, std::chrono::seconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    tcp::resolver resolver(executor);
    // The lookup has no deadline of its own and is bounded only by run_for in send.
    const auto endpoints = co_await resolver.async_resolve(a.host, a.port, asio::use_awaitable);
    if (!a.tls) {
        beast::tcp_stream stream(executor);
        stream.expires_after(timeout);
        co_await stream.async_connect(endpoints, asio::use_awaitable);
        co_return co_await exchange(stream, req);
    }
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    // The certificate chain is checked against the default trust roots, and its name must match
    // the host; a failure of either fails the handshake.
    tls.set_verify_callback(asio::ssl::host_name_verification(a.host));
    beast::ssl_stream<beast::tcp_stream> stream(executor, tls);
    // Sends the host name (SNI), so that a server hosting several names presents the matching
    // certificate.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), a.host.c_str())) throw OutboundError("cannot name the TLS host");
    beast::get_lowest_layer(stream).expires_after(timeout);
    co_await beast::get_lowest_layer(stream).async_connect(endpoints, asio::use_awaitable);
    co_await stream.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    co_return co_await exchange(stream, req);
}

}  // namespace

OutboundReply send(const OutboundRequest& request) {
    const Address a = parse(request.url);
    // The verb comes from the method text; 11 selects HTTP/1.1.
    bhttp::request<bhttp::string_body> req{bhttp::string_to_verb(request.method), a.target, 11};
    req.set(bhttp::field::host, a.host);
    req.set(bhttp::field::user_agent, "tovu-server");
    // Each call opens a fresh connection and reads a single answer.
    req.set(bhttp::field::connection, "close");
    // Caller headers are set after the defaults, so they can replace Host, User-Agent or
    // Connection.
    for (const auto& [name, value] : request.headers) req.set(name, value);
    req.body() = request.body;
    // Sets Content-Length from the body.
    req.prepare_payload();

    asio::io_context io;
    std::optional<OutboundReply> reply;
    std::exception_ptr failure;
    asio::co_spawn(io, run(a, req, request.timeout), [&](std::exception_ptr e, OutboundReply r) {
        if (e) failure = e;
        else reply = std::move(r);
    });
    // The stream's deadline covers connecting, sending and reading; this one also bounds the name lookup.
    io.run_for(request.timeout + std::chrono::seconds(1));
    // Any failure, whether in the lookup, the connect, the TLS handshake or the read, reaches the
    // caller as OutboundError carrying the original message.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            throw OutboundError(e.what());
        }
    }
    // Neither a reply nor a failure means run_for ran out before the coroutine finished.
    if (!reply) throw OutboundError("timed out");
    return *reply;
}

}  // namespace tovu::http
