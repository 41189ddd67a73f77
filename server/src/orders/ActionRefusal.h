#pragma once
#include <string>

#include "http/ApiError.h"
#include "http/Request.h"

namespace tovu::orders {

// A refusal of an order action as the action dialogs show it: besides `detail`
// and `code` the body carries the message as `error`, which the client shows
// as it stands (a body without a text `error` reads there as a booking clash).
[[noreturn]] inline void refuseAction(const http::Request& req, const http::Text& message, const std::string& code,
                                      int status = 400) {
    http::ApiError e(status, message, code);
    e.with("error", i18n::translate(req.language, message));
    throw e;
}

// The same for one field of the body: `{field: [message], error: message}`.
[[noreturn]] inline void refuseActionField(const http::Request& req, const std::string& field,
                                           const http::Text& message) {
    http::ApiError e(400, {{field, {message}}});
    e.with("error", i18n::translate(req.language, message));
    throw e;
}

}  // namespace tovu::orders
