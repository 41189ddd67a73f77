/*
 * Parses rate settings and enforces them with one token bucket per key, refilled continuously at
 * count per period and capped at count. acquire keeps all keys in one map behind a mutex, and at
 * most once every five minutes it drops entries idle for over a day.
 */
#include "http/RateLimiter.h"

#include <cmath>
#include <stdexcept>

#include "common/Text.h"

namespace tovu::http {

Rate Rate::parse(const std::string& text) {
    std::string t = toLowerUtf8(trim(text));
    // Empty, "0", "off" and "none" all mean unlimited.
    if (t.empty() || t == "0" || t == "off" || t == "none") return {0, 60};
    auto parts = split(t, '/');
    long long n = 0;
    if (parts.size() != 2 || !parseInt(parts[0], n) || n < 0) throw std::invalid_argument("bad rate: " + text);
    const std::string& unit = parts[1];
    // Only the unit's first letter counts, so "min", "minute" and "m" all give 60 seconds.
    long period = unit.rfind("s", 0) == 0 ? 1 : unit.rfind("m", 0) == 0 ? 60 : unit.rfind("h", 0) == 0 ? 3600
                : unit.rfind("d", 0) == 0 ? 86400 : 0;
    if (period == 0) throw std::invalid_argument("bad rate period: " + text);
    return {static_cast<long>(n), period};
}

long RateLimiter::acquire(const std::string& key, const Rate& rate) {
    if (rate.count <= 0) return 0;
    auto now = std::chrono::steady_clock::now();
    const double perSecond = static_cast<double>(rate.count) / static_cast<double>(rate.periodSeconds);
    std::lock_guard lock(mutex_);
    if (now - lastSweep_ > std::chrono::minutes(5)) {  // forget idle callers
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = now - it->second.updated > std::chrono::hours(24) ? buckets_.erase(it) : std::next(it);
        lastSweep_ = now;
    }
    // A new key starts with a full bucket, so a fresh caller may burst up to count requests at
    // once.
    auto [it, inserted] = buckets_.try_emplace(key, Bucket{static_cast<double>(rate.count), now});
    Bucket& b = it->second;
    if (!inserted) {
        double elapsed = std::chrono::duration<double>(now - b.updated).count();
        b.tokens = std::min(static_cast<double>(rate.count), b.tokens + elapsed * perSecond);
        b.updated = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    // With "60/min", one token per second, and 0.25 tokens left, the wait is ceil(0.75 / 1) = 1
    // second; a refusal takes nothing from the bucket.
    return static_cast<long>(std::ceil((1.0 - b.tokens) / perSecond));
}

}  // namespace tovu::http
