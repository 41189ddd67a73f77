/*
 * Serves the object store's signed addresses over HTTP: a GET under area "a" returns stored bytes,
 * and a PUT under area "u" stores the request body. Both routes are public. Each first passes
 * through signedKey, which rebuilds the object key from the path and has the store check the
 * expiry and signature from the query, so nothing is read or written before that check holds.
 */
#include "media/MediaRoutes.h"

#include "common/Text.h"
#include "common/Time.h"
#include "media/MediaStore.h"
#include "media/UploadCheck.h"
#include "resources/RouteNames.h"

namespace tovu::media {

using namespace routing;

namespace {

// The object key of a signed address, refused with 403 unless its signature holds for `method`.
std::string signedKey(const Request& req, const ObjectStore& store, const std::string& method,
                      const std::string& area) {
    // The key is rebuilt from the three path parts, so the signature covers exactly the object the
    // path names.
    const std::string key = req.param("area") + "/" + req.param("tenant") + "/" + req.param("name");
    const auto* expires = req.queryValue("expires");
    const auto* signature = req.queryValue("signature");
    // A route accepts only its own area, so a signed upload address cannot be used on the read
    // route; a missing expiry or signature is refused like a wrong one.
    if (req.param("area") != area || !expires || !signature || !store.verify(method, key, *expires, *signature))
        throw ApiError(403, Text{"invalid_signature", {}}, "invalid_signature");
    return key;
}

}  // namespace

void registerMediaRoutes(http::Router& router, const app::Services& s) {
    router.add("GET", "/media/signed/{area}/{tenant}/{name}", Access::Public, [&s](Request& req) {
        auto& store = s.media.objects();
        const std::string key = signedKey(req, store, "GET", "a");
        auto data = store.get(key);
        if (!data) throw ApiError(404, Text{"not_found", {}}, "not_found");
        Response r;
        r.body = std::move(*data);
        const std::string& name = req.param("name");
        auto image = sniffImage(r.body);
        auto file = allowedFile(name, r.body);
        // The bytes decide first; the name's extension counts only when allowedFile also accepts
        // the bytes, and anything else is sent as opaque bytes.
        r.contentType = image ? image->mime : file ? file->mime : "application/octet-stream";
        r.headers.emplace_back("X-Content-Type-Options", "nosniff");
        // Whatever a stored file holds, a browser opening it runs nothing on the service's origin.
        r.headers.emplace_back("Content-Security-Policy", "sandbox; default-src 'none'; img-src 'self'; media-src 'self'");
        long long until = 0;
        // signedKey has already refused a request without expires, so dereferencing the value here
        // holds.
        parseInt(*req.queryValue("expires"), until);
        // Caching never outlives the address: one expiring 600 seconds from now gives max-age=600,
        // and a remainder below zero gives 0.
        r.headers.emplace_back("Cache-Control", "private, max-age=" + std::to_string(std::max(0LL, until - nowSeconds())));
        return r;
    });

    router.add("PUT", "/media/upload/{area}/{tenant}/{name}", Access::Public, [&s](Request& req) {
        auto& store = s.media.objects();
        const std::string key = signedKey(req, store, "PUT", "u");
        if (req.body.empty()) throw ApiError(400, Text{"empty_file", {}}, "empty_file");
        // The refusal carries the limit in whole megabytes, 25 for kMaxFileBytes of 25 MiB.
        if (static_cast<long long>(req.body.size()) > kMaxFileBytes)
            throw ApiError(413, Text{"file_too_large", {std::to_string(kMaxFileBytes / 1024 / 1024)}}, "file_too_large");
        store.put(key, req.body);
        return Response::empty(200);
    });
}

}  // namespace tovu::media
