#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace tovu::http {

class Dispatcher;

// HTTP/1.1 listener (keep-alive, server-sent events, WebSocket). A few I/O
// threads read and write the sockets; handlers, which wait on the database,
// run on a separate pool of `workers`. When more than `maxPending` requests
// are already waiting or running, a new one is answered 503 at once, so
// that an overloaded service keeps its queue, and its answer times, short.
class HttpServer {
public:
    HttpServer(Dispatcher& dispatcher, int ioThreads, int workers, size_t maxPending);
    ~HttpServer();
    // Binds and starts accepting; returns the bound port (0 asks for a free one).
    unsigned short listen(const std::string& host, unsigned short port);
    void start();  // runs the threads in the background
    void wait();   // blocks until stop()
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tovu::http
