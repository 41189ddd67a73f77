#pragma once
#include <chrono>
#include <string>

#include "support/HttpClient.h"

namespace tovu::test {

// Sends bytes as they are (malformed HTTP included) and reads one answer, waiting at most
// `timeout`. status 0: the service closed or went quiet without answering.
Reply sendRaw(unsigned short port, const std::string& bytes,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// One request with a body given as raw text (which may be invalid JSON or UTF-8), as
// sendRaw answers it.
Reply sendRequest(unsigned short port, const std::string& method, const std::string& target,
                  const std::string& body, const std::string& access, long long tenant,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace tovu::test
