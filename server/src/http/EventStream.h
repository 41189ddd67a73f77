#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace tovu::http {

// A server-sent event stream: producers on any thread push events, the HTTP
// layer writes them to the open response as they come and ends it on close().
class EventStream {
public:
    void send(const std::string& event, const std::string& data);
    void comment(const std::string& text);  // keeps proxies from timing out
    void close();
    bool closed() const;

    // Consumer side (the HTTP layer).
    // Takes everything queued so far; `finished` tells the stream has closed.
    std::string take(bool& finished);
    void onReady(std::function<void()> wake);
    // The peer went away: producers may stop.
    void cancel();
    bool cancelled() const;

private:
    void push(std::string chunk);

    mutable std::mutex mutex_;
    std::deque<std::string> queue_;
    bool closed_ = false;
    bool cancelled_ = false;
    std::function<void()> wake_;
};

}  // namespace tovu::http
