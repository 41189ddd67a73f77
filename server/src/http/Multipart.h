#pragma once
#include <map>
#include <string>
#include <vector>

#include "http/Request.h"

namespace tovu::http {

struct UploadedFile {
    std::string field;
    std::string filename;
    std::string contentType;
    std::string data;
};

struct MultipartForm {
    std::map<std::string, std::string> fields;
    std::vector<UploadedFile> files;
    const UploadedFile* file(const std::string& field) const;
};

// Files of one request may add up to this many bytes; more is refused with 413.
constexpr size_t kMaxUploadBytes = 26214400;

bool isMultipart(const Request& req);
// Parses a multipart/form-data body; 400 when malformed, 413 when the files
// exceed kMaxUploadBytes.
MultipartForm parseMultipart(const Request& req);

}  // namespace tovu::http
