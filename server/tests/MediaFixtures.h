// Shared steps of the attachment and stock-taking suites: form uploads, signed media addresses.
#pragma once
#include <string>
#include <vector>

#include "media/LocalObjectStore.h"
#include "support/TestService.h"

namespace tovu::test::media {

using nlohmann::json;

// Smallest byte strings each check takes for what they claim to be.
inline const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "pixels";
inline const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "pixels";
inline const std::string kPdf = "%PDF-1.4 a document";

struct FilePart {
    std::string field, filename, data;
};

// A multipart form of text fields and files, posted with the session's token and tenant.
inline Reply postForm(const Session& s, const std::string& target, const std::vector<std::pair<std::string, std::string>>& fields,
                      const std::vector<FilePart>& files, long long tenant = -1) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--B0\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    for (const auto& f : files)
        body += "--B0\r\nContent-Disposition: form-data; name=\"" + f.field + "\"; filename=\"" + f.filename +
                "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + f.data + "\r\n";
    body += "--B0--\r\n";
    return s.http.send("POST", target, body,
                       {{"Authorization", "Bearer " + s.access},
                        {"X-Tenant-Id", std::to_string(tenant < 0 ? s.tenantId : tenant)},
                        {"Content-Type", "multipart/form-data; boundary=B0"}});
}

// Uploads one image to a record; the created item (201) or throws.
inline json uploadImage(const Session& s, const std::string& kind, long long object, const std::string& name = "photo.png",
                        const std::string& data = kPng) {
    auto r = postForm(s, "/v1/attachments/images/", {{"content_type", kind}, {"object_id", std::to_string(object)}},
                      {{"image", name, data}});
    if (r.status != 201) throw std::runtime_error("cannot upload: " + r.body);
    return r.json();
}

// The path and query of an absolute address.
inline std::string target(const std::string& url) { return url.substr(url.find('/', url.find("//") + 2)); }

// Signs a media address as the service does, with its key from the database: lets a test make
// genuine addresses that have expired, to tell expiry apart from a wrong signature.
inline std::string signedTarget(const std::string& route, const std::string& method, const std::string& key,
                                long long expires) {
    auto conn = TestService::instance().connect();
    const std::string secret = tovu::db::asText(conn->query("SELECT value FROM service_secrets WHERE name = 'media_key'").scalar());
    return route + key + "?expires=" + std::to_string(expires) +
           "&signature=" + tovu::media::LocalObjectStore::signature(secret, method, key, expires);
}

// The address with the last character of its signature changed.
inline std::string tampered(const std::string& target) {
    std::string out = target;
    out.back() = out.back() == '0' ? '1' : '0';
    return out;
}

// A staff member of `owner`'s tenant whose role holds no rights, signed in.
inline Session memberWithoutRights(const Session& owner) {
    auto role = owner.post("/v1/crm/permissions/groups/", {{"name", "Стажёр"}, {"permissions", json::array()}});
    const std::string email = "trainee." + std::to_string(owner.tenantId) + "@example.com";
    auto user = owner.post("/v1/crm/users/", {{"email", email}, {"password", "password-123"}, {"first_name", "Стажёр"},
                                              {"group", role.json()["id"]}});
    if (user.status != 201) throw std::runtime_error("cannot create staff: " + user.body);
    auto s = Session::login(email, "password-123");
    s.tenantId = owner.tenantId;
    return s;
}

// The object key inside a signed address ("a/<tenant>/<name>").
inline std::string keyOf(const std::string& url) {
    const std::string path = target(url);
    const auto start = path.find('/', std::string("/media/").size()) + 1;
    return path.substr(start, path.find('?') - start);
}

}  // namespace tovu::test::media
