/*
 * Keeps public pictures as files under root_/<tenant>/ and reads them back by their
 * "/media/<tenant>/<name>" path. Attached record files go instead through the separate ObjectStore
 * set by useObjects. save takes nothing from the uploader's name but a checked extension. load
 * accepts only a numeric tenant part and a name of letters, digits, '.', '-' and '_' that does not
 * start with a dot, so a read cannot leave the tenant's folder.
 */
#include "media/MediaStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Random.h"
#include "common/Text.h"

namespace tovu::media {
namespace fs = std::filesystem;

namespace {

// Only a short list of extensions is kept, so a stored file is never served as HTML or script.
std::string safeExtension(const std::string& name) {
    // Only the text after the last dot counts, lower-cased: "Photo.JPG" gives "jpg", and "notes"
    // gives "bin".
    auto dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : toLowerUtf8(name.substr(dot + 1));
    static const char* allowed[] = {"png", "jpg", "jpeg", "gif", "webp", "pdf", "xlsx", "csv", "txt", "svg"};
    for (const char* a : allowed)
        if (ext == a && ext != "svg") return ext;
    return "bin";
}

std::string typeOf(const std::string& ext) {
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "gif") return "image/gif";
    if (ext == "webp") return "image/webp";
    if (ext == "pdf") return "application/pdf";
    if (ext == "csv" || ext == "txt") return "text/plain; charset=utf-8";
    if (ext == "xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

}  // namespace

std::string MediaStore::save(long long tenantId, const std::string& originalName, const std::string& data) const {
    std::string ext = safeExtension(originalName);
    // The stored name is a random token plus the checked extension, so the client's file name
    // never reaches the disk path.
    std::string name = randomToken(16) + "." + ext;
    fs::path dir = fs::path(root_) / std::to_string(tenantId);
    // create_directories leaves an existing folder alone, so only a tenant's first save creates
    // its folder.
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Checking the stream after the write catches a failed open as well as a failed write.
    if (!out) throw std::runtime_error("cannot store uploaded file");
    return "/media/" + std::to_string(tenantId) + "/" + name;
}

std::optional<std::string> MediaStore::load(const std::string& mediaPath, std::string& contentType) const {
    auto parts = split(mediaPath, '/');  // "", "media", tenant, name
    // Splitting "/media/7/x.png" on '/' gives four parts, the first of them empty; any other shape
    // is refused.
    if (parts.size() != 4 || parts[1] != "media") return std::nullopt;
    long long tenant;
    if (!parseInt(parts[2], tenant)) return std::nullopt;
    const std::string& name = parts[3];
    for (char c : name)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return std::nullopt;
    // A leading dot is refused, so ".." and hidden names cannot be opened; with the character
    // check above, no separator can appear either.
    if (name.empty() || name[0] == '.') return std::nullopt;
    std::ifstream in(fs::path(root_) / parts[2] / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // For a name without a dot, rfind gives npos, npos + 1 wraps to 0, and typeOf gets the whole
    // name and answers octet-stream. contentType is set only on success.
    contentType = typeOf(name.substr(name.rfind('.') + 1));
    return ss.str();
}

ObjectStore& MediaStore::objects() const {
    // Throws when useObjects was never called, so a missing store surfaces as an error rather than
    // a null dereference.
    if (!objects_) throw std::logic_error("no object store");
    return *objects_;
}

}  // namespace tovu::media
