// The only place that speaks HTTP on the wire (Boost.Beast).
#include <utility>  // Asio's awaitable.hpp uses std::exchange without including it

#include "http/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <atomic>
#include <optional>
#include <deque>
#include <thread>
#include <vector>

#include "common/Text.h"
#include "http/ApiError.h"
#include "http/Dispatcher.h"
#include "http/EventStream.h"
#include "http/Multipart.h"

namespace tovu::http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

// Multipart overhead on top of the largest allowed upload.
constexpr size_t kMaxBody = kMaxUploadBytes + 1024 * 1024;
// What is read and dropped after refusing a message before the connection is closed.
constexpr size_t kMaxDrain = 4 * 1024 * 1024;

// The target is split at the first '?'. The path is percent-decoded with false as the second
// argument, and each query part with true. "a=1&&b" yields (a,"1") and (b,""), since empty pairs
// are skipped and a pair without '=' gets an empty value.
Request toRequest(const bhttp::request<bhttp::string_body>& msg, const std::string& remote) {
    Request req;
    req.method = std::string(msg.method_string());
    std::string target(msg.target());
    auto q = target.find('?');
    req.path = percentDecode(target.substr(0, q), false);
    if (q != std::string::npos) {
        req.rawQuery = target.substr(q + 1);
        for (const auto& pair : split(req.rawQuery, '&')) {
            if (pair.empty()) continue;
            auto eq = pair.find('=');
            req.query.emplace_back(percentDecode(pair.substr(0, eq), true),
                                   eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1), true));
        }
    }
    // Header names are lowercased for lookup, and a repeated header keeps only its last value.
    for (const auto& h : msg) req.headers[toLowerUtf8(std::string(h.name_string()))] = std::string(h.value());
    req.body = msg.body();
    req.remoteAddress = remote;
    return req;
}

// What to answer when the parser gave up on a message; nullopt when the peer merely went
// away (or went quiet) and there is no one to answer.
std::optional<ApiError> refusalOf(const beast::error_code& ec) {
    // bad_target only supplies Beast's HTTP error category. Errors of any other category, such as
    // socket errors or timeouts, leave no one to answer.
    if (ec.category() != bhttp::make_error_code(bhttp::error::bad_target).category()) return std::nullopt;
    switch (static_cast<bhttp::error>(ec.value())) {
        // The peer closed, or the stream ended mid-message, so nobody is waiting for a reply.
        case bhttp::error::end_of_stream:
        case bhttp::error::partial_message:
        case bhttp::error::short_read:
        case bhttp::error::need_more:
        case bhttp::error::stale_parser:
            return std::nullopt;
        case bhttp::error::header_limit:
        case bhttp::error::buffer_overflow:
            return ApiError(431, Text{"headers_too_large", {}}, "headers_too_large");
        case bhttp::error::body_limit:
            return ApiError(413, Text{"payload_too_large", {}}, "payload_too_large");
        default:
            return ApiError(400, Text{"malformed_request", {}}, "malformed_request");
    }
}

// The parts of a refused message that were read: enough for the log and the language.
Request partialRequest(const bhttp::request_parser<bhttp::string_body>& parser, const std::string& remote) {
    Request req;
    const auto& msg = parser.get();
    req.method = std::string(msg.method_string());
    std::string target(msg.target());
    // The path is taken raw, without decoding, and query and body stay empty; logging and language
    // choice need no more.
    req.path = target.substr(0, target.find('?'));
    for (const auto& h : msg) req.headers[toLowerUtf8(std::string(h.name_string()))] = std::string(h.value());
    req.remoteAddress = remote;
    return req;
}

bhttp::response<bhttp::string_body> toMessage(Response& res, unsigned version, bool keepAlive) {
    bhttp::response<bhttp::string_body> out{static_cast<bhttp::status>(res.status), version};
    out.set(bhttp::field::server, "tovu");
    if (!res.contentType.empty()) out.set(bhttp::field::content_type, res.contentType);
    for (auto& [k, v] : res.headers) out.insert(k, v);
    // The body is moved out, so res holds no body afterwards.
    out.body() = std::move(res.body);
    out.keep_alive(keepAlive);
    // prepare_payload sets Content-Length from the body.
    out.prepare_payload();
    return out;
}

// A WebSocket connection: writes are queued on the connection's strand so
// handlers may send from any thread.
class WsPeer : public WebSocketPeer, public std::enable_shared_from_this<WsPeer> {
public:
    using Stream = websocket::stream<beast::tcp_stream>;
    // exec_ is the socket's strand executor, so the posted lambdas below run one at a time.
    explicit WsPeer(Stream& ws) : ws_(ws), exec_(ws.get_executor()) {}

    void send(const std::string& text) override {
        // Each lambda holds a shared_ptr, so the peer outlives the call. A queue that was empty
        // means no write is in flight, so this message starts the chain.
        asio::post(exec_, [self = shared_from_this(), text] {
            if (self->closed_) return;
            self->queue_.push_back(text);
            if (self->queue_.size() == 1) self->writeNext();
        });
    }
    void close() override {
        asio::post(exec_, [self = shared_from_this()] {
            if (self->closed_) return;
            self->closed_ = true;
            // The result of the close handshake is ignored.
            self->ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
        });
    }
    void detach() {
        // Once the read loop has ended, pending messages are discarded and later sends and closes
        // are ignored.
        asio::post(exec_, [self = shared_from_this()] { self->closed_ = true; self->queue_.clear(); });
    }

private:
    void writeNext() {
        ws_.text(true);
        // queue_.front() stays in the deque until its write completes, so the buffer remains
        // valid. A write error drops everything queued.
        ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) { self->queue_.clear(); return; }
            self->queue_.pop_front();
            // The next write starts only after the previous one completes, since a WebSocket
            // stream allows one write at a time.
            if (!self->queue_.empty() && !self->closed_) self->writeNext();
        });
    }

    Stream& ws_;
    asio::any_io_executor exec_;
    std::deque<std::string> queue_;
    bool closed_ = false;
};

}  // namespace

// Socket I/O runs on ioc threads and handlers on the separate workers pool. pending counts
// requests admitted to a worker, so overload can be answered without queuing.
struct HttpServer::Impl {
    Dispatcher& dispatcher;
    int threads;
    asio::io_context ioc;
    asio::thread_pool workers;
    size_t maxPending;
    std::atomic<size_t> pending{0};
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    std::vector<std::thread> pool;
    std::atomic<bool> stopping{false};

    // Counts below 1 are raised to 1, so there is always one I/O thread, one worker and room for
    // one pending request.
    Impl(Dispatcher& d, int t, int w, size_t m)
        : dispatcher(d),
          threads(t < 1 ? 1 : t),
          ioc(t < 1 ? 1 : t),
          workers(static_cast<size_t>(w < 1 ? 1 : w)),
          maxPending(m < 1 ? 1 : m) {}

    // The handler runs on a worker; the connection's coroutine resumes on its
    // own strand when the answer is ready.
    awaitable<Response> handleOnWorker(Request& req) {
        // fetch_add returns the count before this request. With maxPending 2 and two in flight, a
        // third sees 2, undoes its increment and gets overloaded()'s 503 on its own strand.
        if (pending.fetch_add(1) >= maxPending) {
            pending.fetch_sub(1);
            co_return dispatcher.overloaded(req);
        }
        // The guard decrements pending when the coroutine ends, including when the handler throws.
        struct Done {
            std::atomic<size_t>& n;
            ~Done() { n.fetch_sub(1); }
        } done{pending};
        // handle() runs on the worker pool, which keeps slow handlers and database waits off the
        // I/O threads. req lives in session() until this co_await returns.
        co_return co_await asio::co_spawn(
            workers, [&]() -> awaitable<Response> { co_return dispatcher.handle(req); }, use_awaitable);
    }

    awaitable<void> accept(tcp::acceptor& acceptor) {
        for (;;) {
            beast::error_code ec;
            // Each accepted socket gets its own strand, so one connection's steps never run
            // concurrently.
            tcp::socket socket = co_await acceptor.async_accept(asio::make_strand(ioc), asio::redirect_error(use_awaitable, ec));
            if (ec) {
                // An aborted accept, such as after the acceptor is closed, ends the loop; other
                // accept errors are skipped and accepting continues.
                if (stopping || ec == asio::error::operation_aborted) co_return;
                continue;
            }
            auto exec = socket.get_executor();
            asio::co_spawn(exec, session(std::move(socket)), asio::detached);
        }
    }

    awaitable<void> session(tcp::socket socket) {
        beast::error_code ec;
        std::string remote;
        {
            // If the peer address cannot be read, remote stays empty.
            auto ep = socket.remote_endpoint(ec);
            if (!ec) remote = ep.address().to_string();
        }
        // Disabling Nagle sends small answers at once; a failure to set it is ignored.
        socket.set_option(tcp::no_delay(true), ec);
        beast::tcp_stream stream(std::move(socket));
        // The buffer outlives each message, because it may already hold bytes of the next
        // pipelined request.
        beast::flat_buffer buffer;
        for (;;) {
            // The next header has 75 seconds to arrive, which also ends idle keep-alive
            // connections.
            stream.expires_after(std::chrono::seconds(75));
            // A fresh parser is used per message. A body over kMaxBody fails with body_limit,
            // which refuse() answers with 413.
            bhttp::request_parser<bhttp::string_body> parser;
            parser.body_limit(kMaxBody);
            co_await bhttp::async_read_header(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
            if (ec) {
                co_await refuse(stream, parser, ec, remote);
                co_return;
            }
            // A client that sends Expect: 100-continue waits for this interim answer before
            // sending the body.
            if (parser.get()[bhttp::field::expect] == "100-continue") {
                bhttp::response<bhttp::empty_body> cont{bhttp::status::continue_, parser.get().version()};
                co_await bhttp::async_write(stream, cont, asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            // The body gets a longer deadline, leaving room for large uploads.
            stream.expires_after(std::chrono::seconds(300));
            co_await bhttp::async_read(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
            if (ec) {
                co_await refuse(stream, parser, ec, remote);
                co_return;
            }
            auto msg = parser.release();
            // An upgrade hands the connection to the WebSocket path, and it never returns to HTTP.
            if (websocket::is_upgrade(msg)) {
                co_await upgrade(std::move(stream), std::move(msg), remote);
                co_return;
            }
            Request req = toRequest(msg, remote);
            Response res = co_await handleOnWorker(req);
            // An event stream takes over the connection until it ends, then the connection closes.
            if (res.events) {
                co_await streamEvents(stream, res, msg.version());
                co_return;
            }
            // Once stopping, the answer says Connection: close, so clients do not reuse the
            // connection.
            bool keepAlive = msg.keep_alive() && !stopping;
            auto out = toMessage(res, msg.version(), keepAlive);
            co_await bhttp::async_write(stream, out, asio::redirect_error(use_awaitable, ec));
            if (ec || !keepAlive) break;
        }
        // Half-closing lets the peer see the end after reading the last answer.
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    // Answers a message the parser refused with its JSON error and closes. The rest of what
    // the peer sends is read and dropped for a moment, so that closing with unread bytes does
    // not reset the connection before the peer has read the answer.
    awaitable<void> refuse(beast::tcp_stream& stream, const bhttp::request_parser<bhttp::string_body>& parser,
                           const beast::error_code& cause, const std::string& remote) {
        beast::error_code ec;
        if (auto error = refusalOf(cause)) {
            Request req = partialRequest(parser, remote);
            Response res = dispatcher.refuse(req, *error);
            // HTTP/1.0 is answered as 1.0; anything else, including a version not yet read, as
            // 1.1.
            unsigned version = parser.get().version() == 10 ? 10 : 11;
            auto out = toMessage(res, version, false);
            // The error has 10 seconds to be delivered, then the write side is closed.
            stream.expires_after(std::chrono::seconds(10));
            co_await bhttp::async_write(stream, out, asio::redirect_error(use_awaitable, ec));
            stream.socket().shutdown(tcp::socket::shutdown_send, ec);
            std::array<char, 16384> sink;
            size_t drained = 0;
            // Draining stops after 2 seconds, after 4 MiB, or at the first read error, timeout
            // included.
            stream.expires_after(std::chrono::seconds(2));
            while (!ec && drained < kMaxDrain) {
                drained += co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(use_awaitable, ec));
            }
            co_return;
        }
        // The peer is gone, so there is nothing to send; only the write side is closed.
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    awaitable<void> streamEvents(beast::tcp_stream& stream, Response& res, unsigned version) {
        beast::error_code ec;
        auto events = res.events;
        bhttp::response<bhttp::empty_body> head{static_cast<bhttp::status>(res.status), version};
        head.set(bhttp::field::content_type, "text/event-stream; charset=utf-8");
        head.set(bhttp::field::cache_control, "no-cache");
        head.set("X-Accel-Buffering", "no");
        for (auto& [k, v] : res.headers) head.insert(k, v);
        // Without keep-alive the body runs until the connection closes.
        head.keep_alive(false);
        bhttp::response_serializer<bhttp::empty_body> sr{head};
        // The stream has no overall deadline; the 20-second pings below keep proxies from timing
        // out.
        stream.expires_never();
        co_await bhttp::async_write_header(stream, sr, asio::redirect_error(use_awaitable, ec));
        // If the header cannot be written, the stream is cancelled so producers stop.
        if (ec) { events->cancel(); co_return; }
        // The wake-up is posted to this connection's strand, so it cannot slip in
        // between the check of `pending` and the wait.
        auto timer = std::make_shared<asio::steady_timer>(stream.get_executor());
        auto pending = std::make_shared<std::atomic<bool>>(false);
        auto exec = stream.get_executor();
        // pending is set before the timer cancel is posted, so a push between take() and the wait
        // is not lost.
        events->onReady([timer, pending, exec] {
            pending->store(true);
            asio::post(exec, [timer] { timer->cancel(); });
        });
        for (;;) {
            // pending is reset before take(). Any push after this point sets it again, so the loop
            // goes round instead of sleeping.
            pending->store(false);
            bool finished = false;
            std::string chunk = events->take(finished);
            if (!chunk.empty()) {
                // Chunks go straight to the socket; with no length and no keep-alive, the body is
                // every byte until the close.
                co_await asio::async_write(stream.socket(), asio::buffer(chunk), asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            if (finished) break;
            if (pending->load()) continue;
            timer->expires_after(std::chrono::seconds(20));
            // A cancel from onReady ends the wait with an error, so no ping is queued. A full
            // 20-second wait queues a "ping" comment that the next round writes.
            co_await timer->async_wait(asio::redirect_error(use_awaitable, ec));
            if (!ec) events->comment("ping");
        }
        // cancel also drops the wake callback, which holds the timer.
        events->cancel();
        stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    }

    awaitable<void> upgrade(beast::tcp_stream stream, bhttp::request<bhttp::string_body> msg, std::string remote) {
        beast::error_code ec;
        Request req = toRequest(msg, remote);
        auto up = dispatcher.checkUpgrade(req);
        // The refusal is written and the stream closes when this coroutine returns.
        if (!up.route) {
            auto out = toMessage(up.refusal, msg.version(), false);
            co_await bhttp::async_write(stream, out, asio::redirect_error(use_awaitable, ec));
            co_return;
        }
        stream.expires_never();
        websocket::stream<beast::tcp_stream> ws(std::move(stream));
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // A message over 1 MiB fails the read and ends the connection.
        ws.read_message_max(1024 * 1024);
        co_await ws.async_accept(msg, asio::redirect_error(use_awaitable, ec));
        if (ec) co_return;
        // WsPeer keeps a reference to ws, which lives in this coroutine frame, so detach and the
        // settle wait run before returning.
        auto peer = std::make_shared<WsPeer>(ws);
        std::shared_ptr<WebSocketHandler> handler;
        try {
            // A factory that throws is treated like one returning null: the connection ends.
            handler = up.route->webSocket(req, peer);
        } catch (...) {
        }
        if (!handler) co_return;
        beast::flat_buffer buffer;
        for (;;) {
            co_await ws.async_read(buffer, asio::redirect_error(use_awaitable, ec));
            if (ec) break;
            std::string text = beast::buffers_to_string(buffer.data());
            // The buffer is emptied so the next read starts a fresh message.
            buffer.consume(buffer.size());
            try {
                // Exceptions from onMessage are swallowed, so one bad message does not end the
                // connection.
                handler->onMessage(text);
            } catch (...) {
            }
        }
        // detach is posted before onClose runs, so sends made from onClose reach the strand after
        // it and are ignored.
        peer->detach();
        handler->onClose();
        // Let queued writes finish or fail before the stream goes away.
        asio::steady_timer settle(ws.get_executor(), std::chrono::milliseconds(10));
        // The short wait gives queued writes a chance to finish or fail before ws is destroyed.
        co_await settle.async_wait(asio::redirect_error(use_awaitable, ec));
    }
};

HttpServer::HttpServer(Dispatcher& dispatcher, int ioThreads, int workers, size_t maxPending)
    : impl_(std::make_unique<Impl>(dispatcher, ioThreads, workers, maxPending)) {}

HttpServer::~HttpServer() {
    stop();
    wait();
}

// Port 0 binds any free port, and the port actually bound is returned. Connections are accepted
// only once start() runs the io_context.
unsigned short HttpServer::listen(const std::string& host, unsigned short port) {
    auto address = asio::ip::make_address(host);
    auto acceptor = std::make_unique<tcp::acceptor>(impl_->ioc);
    tcp::endpoint ep{address, port};
    acceptor->open(ep.protocol());
    acceptor->set_option(asio::socket_base::reuse_address(true));
    acceptor->bind(ep);
    acceptor->listen(asio::socket_base::max_listen_connections);
    unsigned short bound = acceptor->local_endpoint().port();
    auto& ref = *acceptor;
    impl_->acceptors.push_back(std::move(acceptor));
    asio::co_spawn(impl_->ioc, impl_->accept(ref), asio::detached);
    return bound;
}

void HttpServer::start() {
    // Each I/O thread runs the shared io_context until it is stopped.
    for (int i = 0; i < impl_->threads; ++i) impl_->pool.emplace_back([this] { impl_->ioc.run(); });
}

void HttpServer::wait() {
    for (auto& t : impl_->pool)
        if (t.joinable()) t.join();
    impl_->pool.clear();
    // The worker pool is joined after all I/O threads have ended.
    impl_->workers.join();
}

void HttpServer::stop() {
    // exchange makes any later stop() return at once, so the destructor's call after an explicit
    // stop does nothing.
    if (impl_->stopping.exchange(true)) return;
    asio::post(impl_->ioc, [this] {
        for (auto& a : impl_->acceptors) {
            beast::error_code ec;
            a->close(ec);
        }
    });
    impl_->ioc.stop();
    // Stopping the io_context ends run() on every I/O thread, and workers.stop() abandons handlers
    // not yet started.
    impl_->workers.stop();
}

}  // namespace tovu::http
