#pragma once
#include <functional>
#include <memory>
#include <string>

#include "http/Request.h"

namespace tovu::http {

// The open connection as a handler sees it; send() may be called from any thread.
class WebSocketPeer {
public:
    virtual ~WebSocketPeer() = default;
    virtual void send(const std::string& text) = 0;
    virtual void close() = 0;
};

// One handler per connection; its callbacks run on the server's threads.
class WebSocketHandler {
public:
    virtual ~WebSocketHandler() = default;
    virtual void onMessage(const std::string& text) = 0;
    virtual void onClose() {}
};

// Called once the upgrade request has passed authentication.
using WebSocketFactory =
    std::function<std::shared_ptr<WebSocketHandler>(Request&, std::shared_ptr<WebSocketPeer>)>;

}  // namespace tovu::http
