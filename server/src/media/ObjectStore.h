#pragma once
#include <optional>
#include <string>

namespace tovu::media {

// Where attached files are kept, addressed by generated keys ("<area>/<tenant>/<name>").
// The local folder store signs its own addresses; an S3-compatible store would hand out its
// presigned addresses through the same calls.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;
    virtual void put(const std::string& key, const std::string& data) = 0;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    // Size in bytes, nothing when the key holds no object.
    virtual std::optional<long long> size(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;
    // Moves an object to another key (a finished direct upload into its place).
    virtual bool move(const std::string& from, const std::string& to) = 0;
    // An address that lets anyone holding it read the object until `expires` (Unix seconds).
    virtual std::string readUrl(const std::string& publicBase, const std::string& key, long long expires) const = 0;
    // An address that accepts the object's bytes with a PUT until `expires`.
    virtual std::string writeUrl(const std::string& publicBase, const std::string& key, long long expires) const = 0;
    // Whether an address this store handed out for `method` on `key` is genuine and unexpired
    // (a store whose addresses point elsewhere answers false: the service serves none of them).
    virtual bool verify(const std::string& method, const std::string& key, const std::string& expires,
                        const std::string& signature) const = 0;
};

// A key made only of generated parts: "<area>/<digits>/<letters, digits, '-', '_', one '.'>".
bool validObjectKey(const std::string& key);

}  // namespace tovu::media
