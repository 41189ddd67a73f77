#pragma once
#include <memory>
#include <string>

namespace tovu::http {

class Dispatcher;

// HTTP/1.1 listener (keep-alive, server-sent events, WebSocket) on a pool of
// threads; each request runs its handler on one of them.
class HttpServer {
public:
    HttpServer(Dispatcher& dispatcher, int threads);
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
