/*
 * Serves an endpoint that takes one uploaded picture of an ID card, checks that it is a JPEG or
 * PNG of at most 10 MB and forwards it to the configured text-recognition service. The plain text
 * of the service's answer is returned wrapped as result.textAnnotation.fullText. Transport errors
 * and bad answers are logged to stderr and end in a 502.
 */
#include "clients/IdCardRecognition.h"

#include <cstdio>

#include "common/Random.h"
#include "http/ApiError.h"
#include "http/Multipart.h"
#include "http/OutboundRequest.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::ApiError;
using http::Request;
using http::Response;
using http::Text;
using Json = nlohmann::json;

namespace {

constexpr size_t kMaxImageBytes = 10 * 1024 * 1024;

// The picture's kind from its first bytes (what a browser says about it is not trusted).
std::string imageType(const std::string& data) {
    // Only the leading signature bytes decide. Anything else returns an empty string, which
    // imageOf treats as not an image.
    if (data.size() > 3 && data.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
    if (data.size() > 8 && data.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) return "image/png";
    return {};
}

// The one JPEG or PNG picture of the form, at most 10 MB.
const http::UploadedFile& imageOf(const http::MultipartForm& form) {
    // The images field is preferred over image. A missing, oversized or unrecognised file all give
    // the same not_an_image error.
    const auto* file = form.file("images");
    if (!file) file = form.file("image");
    if (!file || file->data.size() > kMaxImageBytes || imageType(file->data).empty())
        throw ApiError::field("images", Text{"not_an_image", {}});
    return *file;
}

void logFailure(const std::string& reason) {
    std::fprintf(stderr, "%s\n", Json{{"event", "id_card_recognition_failed"}, {"reason", reason}}.dump().c_str());
}

Json recognise(const app::Config& config, const http::UploadedFile& image) {
    // The body is built by hand with a random boundary and the content type found from the bytes,
    // so the type the uploader declared is not passed on.
    const std::string boundary = "tovu-" + randomToken(12);
    std::string body = "--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"id-card\"\r\nContent-Type: " +
                       imageType(image.data) + "\r\n\r\n" + image.data + "\r\n--" + boundary + "--\r\n";
    http::OutboundRequest out;
    out.url = config.ocrUrl;
    out.headers["Content-Type"] = "multipart/form-data; boundary=" + boundary;
    out.headers["Accept"] = "application/json";
    // The bearer header is sent only when a key is configured.
    if (!config.ocrKey.empty()) out.headers["Authorization"] = "Bearer " + config.ocrKey;
    out.body = std::move(body);
    const auto failed = [] { return ApiError(502, Text{"recognition_failed", {}}, "recognition_failed"); };
    http::OutboundReply reply;
    try {
        reply = http::send(out);
    } catch (const http::OutboundError& e) {
        logFailure(e.what());
        throw failed();
    }
    Json answer = Json::parse(reply.body, nullptr, false);
    // A non-2xx status, a body that is not a JSON object, or a missing or non-string text field
    // each count as failure.
    if (reply.status < 200 || reply.status >= 300 || !answer.is_object() || !answer.contains("text") ||
        !answer["text"].is_string()) {
        logFailure("answer " + std::to_string(reply.status));
        throw failed();
    }
    return {{"result", {{"textAnnotation", {{"fullText", answer["text"]}}}}}};
}

}  // namespace

void IdCardRecognition::mount(http::Router& router, const app::Services& services) {
    const app::Config& config = services.config;
    router.add("POST", "/v1/crm/converter/id-card/", http::Access::Tenant, [&config](Request& req) {
        // It fills in a client's form.
        if (!req.caller.can("add_client")) resources::requirePermission(req, "change_client");
        // An unset service URL gives a 409 before the upload is parsed.
        if (config.ocrUrl.empty())
            throw ApiError(409, Text{"recognition_not_configured", {}}, "integration_disconnected");
        if (!http::isMultipart(req)) throw ApiError::field("images", Text{"not_an_image", {}});
        const http::MultipartForm form = http::parseMultipart(req);
        return Response::json(recognise(config, imageOf(form)));
    });
}

}  // namespace tovu::clients
