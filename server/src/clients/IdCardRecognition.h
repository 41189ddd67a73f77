#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::clients {

// `POST v1/crm/converter/id-card/`: the text of an identity card photo, read by
// the text-recognition service set in the configuration (`--ocr-url`,
// `--ocr-key`). The image and the key never reach the logs.
class IdCardRecognition {
public:
    static void mount(http::Router& router, const app::Services& services);
};

}  // namespace tovu::clients
