#pragma once
#include <optional>
#include <string>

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

private:
    std::string root_;
};

}  // namespace tovu::media
