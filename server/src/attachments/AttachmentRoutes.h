#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::attachments {

// Images, files, links and comments of any record kind (`content_type` + `object_id`), their
// form and bulk uploads, and the direct upload of large files through the media store.
void registerAttachmentRoutes(http::Router& router, const app::Services& services);

}  // namespace tovu::attachments
