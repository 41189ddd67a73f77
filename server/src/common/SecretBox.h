#pragma once
#include <string>

namespace tovu {

// Seals secrets that must be read back later (outside services' keys,
// invitation links) with a key derived from the service key, so they never
// lie in the database in clear.
class SecretBox {
public:
    static void setKey(const std::string& serviceKey);
    static std::string seal(const std::string& plain);
    // Empty when the text was not sealed with this key.
    static std::string unseal(const std::string& sealed);
};

}  // namespace tovu
