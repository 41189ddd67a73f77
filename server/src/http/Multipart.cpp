/*
 * Splits a multipart/form-data request body into text fields and uploaded files. parseMultipart
 * takes the boundary from the Content-Type header through headerParam, then walks the body part by
 * part: it reads each part's headers, takes the data up to the next CRLF-plus-delimiter, checks
 * text for valid UTF-8 and for NULs, and counts file bytes against kMaxUploadBytes. Any structural
 * problem ends the parse through malformed() with a 400 error.
 */
#include "http/Multipart.h"

#include "common/InputChecks.h"
#include "common/Text.h"
#include "http/ApiError.h"

namespace tovu::http {
namespace {

// Only the parameter name is matched case-insensitively, and `name` must be passed in lower case;
// with name "boundary", "Boundary=abc" gives "abc" and boundary="a b" gives "a b". An absent
// parameter gives an empty string, which callers treat as missing.
std::string headerParam(const std::string& header, const std::string& name) {
    // name="value" or name=value inside a header such as Content-Disposition.
    for (const auto& part : split(header, ';')) {
        std::string p = trim(part);
        if (toLowerUtf8(p.substr(0, name.size() + 1)) == name + "=") {
            std::string v = p.substr(name.size() + 1);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

[[noreturn]] void malformed() { throw ApiError(400, Text{"malformed_multipart", {}}, "parse_error"); }

}  // namespace

// Returns the first file sent under the field, or nullptr; any later file of the same field is
// reachable only through `files`.
const UploadedFile* MultipartForm::file(const std::string& field) const {
    for (const auto& f : files)
        if (f.field == field) return &f;
    return nullptr;
}

bool isMultipart(const Request& req) {
    const auto* ct = req.header("content-type");
    return ct && startsWith(toLowerUtf8(*ct), "multipart/form-data");
}

MultipartForm parseMultipart(const Request& req) {
    const auto* ct = req.header("content-type");
    if (!ct) malformed();
    std::string boundary = headerParam(*ct, "boundary");
    if (boundary.empty()) malformed();
    const std::string delimiter = "--" + boundary;
    const std::string& body = req.body;
    MultipartForm form;
    size_t fileBytes = 0;
    // Text before the first delimiter, the preamble, is skipped.
    size_t pos = body.find(delimiter);
    if (pos == std::string::npos) malformed();
    for (;;) {
        pos += delimiter.size();
        // After a delimiter comes either "--", which ends the body and ignores anything after it,
        // or CRLF, which starts a new part.
        if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
        if (body.compare(pos, 2, "\r\n") != 0) malformed();
        pos += 2;
        size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos) malformed();
        std::string disposition, partType;
        // Lines are split on LF alone and trimmed, which also drops the CR; lines without a colon
        // are ignored, and a repeated header keeps its last value.
        for (const auto& line : split(std::string_view(body).substr(pos, headersEnd - pos), '\n')) {
            std::string l = trim(line);
            auto colon = l.find(':');
            if (colon == std::string::npos) continue;
            std::string name = toLowerUtf8(trim(l.substr(0, colon)));
            std::string value = trim(l.substr(colon + 1));
            if (name == "content-disposition") disposition = value;
            else if (name == "content-type") partType = value;
        }
        size_t dataStart = headersEnd + 4;
        // The data ends at the CRLF before the next delimiter, so that CRLF belongs to the framing
        // and not to the value.
        size_t next = body.find("\r\n" + delimiter, dataStart);
        if (next == std::string::npos) malformed();
        std::string field = headerParam(disposition, "name");
        // A part counts as a file whenever its Content-Disposition mentions filename=, even with
        // an empty name.
        bool isFile = disposition.find("filename=") != std::string::npos;
        // Names and text values are kept as text; only a file's bytes may be anything.
        const auto value = std::string_view(body).substr(dataStart, next - dataStart);
        if (!isValidUtf8(disposition) || (!isFile && (!isValidUtf8(value) || value.find('\0') != value.npos)))
            throw ApiError(400, Text{"invalid_encoding", {}}, "invalid_encoding");
        if (isFile) {
            // The limit applies to the running total over all files, so two 15 MiB files fail on
            // the second one: 31457280 > 26214400.
            fileBytes += next - dataStart;
            if (fileBytes > kMaxUploadBytes) throw ApiError(413, Text{"payload_too_large", {}}, "payload_too_large");
            form.files.push_back({field, headerParam(disposition, "filename"),
                                  partType.empty() ? "application/octet-stream" : partType,
                                  body.substr(dataStart, next - dataStart)});
        } else {
            // A repeated text field keeps its last value.
            form.fields[field] = body.substr(dataStart, next - dataStart);
        }
        // Points at the delimiter itself, so the step at the top of the loop lands just past it.
        pos = next + 2;
    }
    return form;
}

}  // namespace tovu::http
