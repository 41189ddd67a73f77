/*
 * Renders ApiError bodies in a given language and groups field messages for FieldErrors.
 */
#include "http/ApiError.h"

namespace tovu::http {

nlohmann::json ApiError::body(const std::string& lang) const {
    nlohmann::json b = nlohmann::json::object();
    // Field errors take over the body; detail and code appear only when there are none.
    if (!fields_.empty()) {
        for (const auto& [name, messages] : fields_) {
            auto& list = b[name] = nlohmann::json::array();
            for (const auto& m : messages) list.push_back(i18n::translate(lang, m));
        }
    } else {
        b["detail"] = i18n::translate(lang, detail_);
        if (!code_.empty()) b["code"] = code_;
    }
    // Extras from with() are merged last, so they overwrite any key of the same name.
    for (auto& [k, v] : extra_.items()) b[k] = v;
    return b;
}

void FieldErrors::add(const std::string& field, Text message) {
    for (auto& [name, list] : fields_)
        if (name == field) {
            list.push_back(std::move(message));
            return;
        }
    // A new field is appended, so fields stay in first-seen order.
    fields_.push_back({field, {std::move(message)}});
}

bool FieldErrors::has(const std::string& field) const {
    for (const auto& f : fields_)
        if (f.first == field) return true;
    return false;
}

}  // namespace tovu::http
