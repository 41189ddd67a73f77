#pragma once
#include <string>

#include "media/ObjectStore.h"

namespace tovu::media {

// Objects as files under a folder, served by the service itself at "/media/signed/<area>/<tenant>/<name>"
// (GET) and "/media/upload/<area>/<tenant>/<name>" (PUT); each address carries its expiry and an
// HMAC-SHA256 of method, key and expiry under the store's key.
class LocalObjectStore : public ObjectStore {
public:
    LocalObjectStore(std::string root, std::string signingKey);
    void put(const std::string& key, const std::string& data) override;
    std::optional<std::string> get(const std::string& key) const override;
    std::optional<long long> size(const std::string& key) const override;
    void remove(const std::string& key) override;
    bool move(const std::string& from, const std::string& to) override;
    std::string readUrl(const std::string& publicBase, const std::string& key, long long expires) const override;
    std::string writeUrl(const std::string& publicBase, const std::string& key, long long expires) const override;

    bool verify(const std::string& method, const std::string& key, const std::string& expires,
                const std::string& signature) const override;

    // The hex HMAC-SHA256 under `secret` that an address for `method` on `key` until `expires` carries.
    static std::string signature(const std::string& secret, const std::string& method, const std::string& key,
                                 long long expires);

private:
    std::string pathOf(const std::string& key) const;
    std::string root_;
    std::string key_;
};

}  // namespace tovu::media
