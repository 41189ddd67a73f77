#pragma once
#include <optional>
#include <string>

namespace tovu::media {

// The largest photo and file the service keeps (a photo is compressed by the client first).
constexpr long long kMaxImageBytes = 20LL * 1024 * 1024;
constexpr long long kMaxFileBytes = 25LL * 1024 * 1024;

struct StoredType {
    std::string extension;  // of the stored name, lower case, without dot
    std::string mime;       // what it is served as
};

// The picture format the bytes are (JPEG, PNG, GIF, WebP, BMP, TIFF, HEIC/HEIF, AVIF), judged by
// their content alone; nothing for anything else (SVG included: it may carry script).
std::optional<StoredType> sniffImage(const std::string& data);
// A file is accepted when its name ends in an allowed extension and, for formats with a known
// signature, the bytes carry it; nothing otherwise.
std::optional<StoredType> allowedFile(const std::string& fileName, const std::string& data);
// Whether files with this extension (lower case, without dot) may be attached at all.
bool isAllowedExtension(const std::string& extension);
// The extension of a file name, lower case, without dot ("" when none).
std::string extensionOf(const std::string& fileName);
// A display name: the last path part of the given name, control characters dropped, at most
// 255 characters.
std::string displayName(const std::string& fileName);

}  // namespace tovu::media
