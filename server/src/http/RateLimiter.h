#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tovu::http {

// A rate such as "300/min": `count` requests per `periodSeconds`; count 0 = unlimited.
struct Rate {
    long count = 0;
    long periodSeconds = 60;
    static Rate parse(const std::string& text);  // "N/sec|min|hour|day", "0" or "off"
};

// Token buckets per key (client address or user, per scope).
class RateLimiter {
public:
    // Returns 0 when allowed, else the seconds to wait before the next request.
    long acquire(const std::string& key, const Rate& rate);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point updated;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::chrono::steady_clock::time_point lastSweep_ = std::chrono::steady_clock::now();
};

}  // namespace tovu::http
