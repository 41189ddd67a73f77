/*
 * Runs a small HTTP server on a free loopback port in a background thread, so tests can point the
 * service at it. serve handles one connection at a time: it records the Authorization header and
 * the `image` form part under the mutex, then answers with `text`, or with a 500 while `failing`
 * is set. The destructor sets `stopping` and opens one throwaway connection so the blocking accept
 * returns and the thread exits.
 */
#include <utility>  // Asio's awaitable.hpp uses std::exchange without including it

#include "support/FakeRecognitionService.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

namespace tovu::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

struct FakeRecognitionService::Impl {
    asio::io_context io;
    // Port 0 lets the OS choose a free port, and the constructor reads the chosen one back from
    // local_endpoint.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    // Guards authorization, image and stopping, which serve writes on its own thread while tests
    // read them.
    mutable std::mutex mutex;
    std::string authorization, image;
    bool stopping = false;
};

namespace {

// The content of the form part named `name` (the body is small and well formed here).
std::string formPart(const std::string& body, const std::string& boundary, const std::string& name) {
    // For name "image" the marker is name="image". The content starts after the first blank line
    // that follows the marker and ends before the next CRLF--boundary.
    const std::string marker = "name=\"" + name + "\"";
    auto at = body.find(marker);
    if (at == std::string::npos) return {};
    auto start = body.find("\r\n\r\n", at);
    auto end = body.find("\r\n--" + boundary, start);
    if (start == std::string::npos || end == std::string::npos) return {};
    return body.substr(start + 4, end - start - 4);
}

}  // namespace

FakeRecognitionService::FakeRecognitionService() : impl_(std::make_unique<Impl>()) {
    port_ = impl_->acceptor.local_endpoint().port();
    thread_ = std::thread([this] { serve(); });
}

FakeRecognitionService::~FakeRecognitionService() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Wakes the accept with one last connection.
    try {
        asio::io_context io;
        tcp::socket s(io);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
    } catch (...) {
    }
    thread_.join();
}

std::string FakeRecognitionService::lastAuthorization() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->authorization;
}

std::string FakeRecognitionService::lastImage() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->image;
}

void FakeRecognitionService::serve() {
    for (;;) {
        tcp::socket socket(impl_->io);
        beast::error_code ec;
        impl_->acceptor.accept(socket, ec);
        {
            std::lock_guard lock(impl_->mutex);
            // Checked after accept returns, so the destructor's wake-up connection is dropped
            // without an answer.
            if (impl_->stopping) return;
        }
        if (ec) continue;
        beast::flat_buffer buffer;
        bhttp::request_parser<bhttp::string_body> parser;
        // The 32 MiB limit lets large uploaded images parse. A larger body makes the read fail,
        // and that connection is skipped.
        parser.body_limit(32 * 1024 * 1024);
        bhttp::read(socket, buffer, parser, ec);
        if (ec) continue;
        const auto& req = parser.get();
        std::string type(req[bhttp::field::content_type]);
        // Takes everything after "boundary=" (9 characters). Without that parameter, substr starts
        // at the end and yields an empty boundary.
        std::string boundary = type.substr(type.find("boundary=") == std::string::npos ? type.size() : type.find("boundary=") + 9);
        {
            std::lock_guard lock(impl_->mutex);
            impl_->authorization = std::string(req[bhttp::field::authorization]);
            impl_->image = formPart(req.body(), boundary, "image");
        }
        // The status and body come from the public `failing` and `text` fields, and 11 means
        // HTTP/1.1.
        bhttp::response<bhttp::string_body> res{failing ? bhttp::status::internal_server_error : bhttp::status::ok, 11};
        res.set(bhttp::field::content_type, "application/json");
        res.body() = failing ? std::string("{\"error\":\"overloaded\"}") : nlohmann::json{{"text", text}}.dump();
        res.prepare_payload();
        bhttp::write(socket, res, ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }
}

}  // namespace tovu::test
