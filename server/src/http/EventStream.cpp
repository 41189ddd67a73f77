/*
 * Queues server-sent-event text under one mutex for a consumer that drains it with take().
 * Producers wake the consumer through the onReady callback. After close(), queued chunks can still
 * be taken, and take then reports finished. cancel() also drops the callback, so producers stop
 * waking a connection that is gone.
 */
#include "http/EventStream.h"

#include "common/Text.h"

namespace tovu::http {

void EventStream::send(const std::string& event, const std::string& data) {
    std::string chunk;
    if (!event.empty()) chunk += "event: " + event + "\n";
    // Each line of data gets its own prefix: "a\nb" becomes "data: a\ndata: b\n", then the blank
    // line that ends the event.
    for (const auto& line : split(data, '\n')) chunk += "data: " + line + "\n";
    chunk += "\n";
    push(std::move(chunk));
}

void EventStream::comment(const std::string& text) { push(": " + text + "\n\n"); }

void EventStream::push(std::string chunk) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        // Chunks pushed after close or cancel are dropped.
        if (closed_) return;
        queue_.push_back(std::move(chunk));
        wake = wake_;
    }
    // The callback runs outside the lock, so it may call back into the stream without deadlocking
    // on the non-recursive mutex.
    if (wake) wake();
}

void EventStream::close() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        wake = wake_;
    }
    if (wake) wake();
}

bool EventStream::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::string EventStream::take(bool& finished) {
    std::lock_guard lock(mutex_);
    std::string out;
    while (!queue_.empty()) {
        out += queue_.front();
        queue_.pop_front();
    }
    // closed_ is read under the same lock as the drain, so anything pushed before close() is in
    // the output that first reports finished.
    finished = closed_;
    return out;
}

void EventStream::onReady(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void EventStream::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    closed_ = true;
    wake_ = nullptr;
}

bool EventStream::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace tovu::http
