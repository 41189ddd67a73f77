#pragma once
#include <memory>
#include <optional>
#include <string>

#include "media/ObjectStore.h"

namespace tovu::media {

// Uploaded files (logos, avatars) kept in a folder and served under /media/.
class MediaStore {
public:
    explicit MediaStore(std::string root) : root_(std::move(root)) {}
    // Stores the bytes; returns the path to serve them from ("/media/<tenant>/<name>").
    std::string save(long long tenantId, const std::string& originalName, const std::string& data) const;
    // Reads a stored file by its "/media/..." path; nothing for unknown or unsafe paths.
    std::optional<std::string> load(const std::string& mediaPath, std::string& contentType) const;
    const std::string& root() const { return root_; }

    // Attached files of records, kept apart from the public pictures above: they are read only
    // through signed, expiring addresses.
    void useObjects(std::unique_ptr<ObjectStore> objects) { objects_ = std::move(objects); }
    ObjectStore& objects() const;

private:
    std::string root_;
    std::unique_ptr<ObjectStore> objects_;
};

}  // namespace tovu::media
