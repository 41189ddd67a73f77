#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "i18n/Messages.h"

namespace tovu::http {

using i18n::Text;

// A failure the caller caused or must see; turned into a JSON body
// (`detail`, `code`, or field names mapped to lists of messages) in the
// request's language.
class ApiError : public std::exception {
public:
    ApiError(int status, Text detail, std::string code = {})
        : status_(status), detail_(std::move(detail)), code_(std::move(code)) {}
    ApiError(int status, std::vector<std::pair<std::string, std::vector<Text>>> fields)
        : status_(status), fields_(std::move(fields)) {}

    static ApiError field(const std::string& name, Text message) { return ApiError(400, {{name, {std::move(message)}}}); }

    const char* what() const noexcept override { return detail_.key.c_str(); }
    int status() const { return status_; }
    const std::string& code() const { return code_; }
    ApiError& with(const std::string& key, nlohmann::json value) {
        extra_[key] = std::move(value);
        return *this;
    }
    ApiError& header(std::string name, std::string value) {
        headers_.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    nlohmann::json body(const std::string& lang) const;

private:
    int status_;
    Text detail_;
    std::string code_;
    std::vector<std::pair<std::string, std::vector<Text>>> fields_;
    nlohmann::json extra_ = nlohmann::json::object();
    std::vector<std::pair<std::string, std::string>> headers_;
};

// Collects field errors of a body so that all of them are reported at once.
class FieldErrors {
public:
    void add(const std::string& field, Text message);
    bool has(const std::string& field) const;
    bool empty() const { return fields_.empty(); }
    void throwIfAny() const {
        if (!fields_.empty()) throw ApiError(400, fields_);
    }

private:
    std::vector<std::pair<std::string, std::vector<Text>>> fields_;
};

}  // namespace tovu::http
