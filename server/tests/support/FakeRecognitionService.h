#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tovu::test {

// A local text-recognition service speaking the protocol the service calls:
// POST multipart `image` with `Authorization: Bearer <key>`, answered with
// JSON `{"text": ...}`. It answers `text` while `failing` is false, else 500.
class FakeRecognitionService {
public:
    FakeRecognitionService();
    ~FakeRecognitionService();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/recognize"; }

    std::string text = "УДОСТОВЕРЕНИЕ ЛИЧНОСТИ";
    std::atomic<bool> failing{false};
    // What the last request carried.
    std::string lastAuthorization() const;
    std::string lastImage() const;

private:
    void serve();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned short port_ = 0;
    std::thread thread_;
};

}  // namespace tovu::test
