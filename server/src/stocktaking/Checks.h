#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "http/Request.h"
#include "resources/ResourceDecl.h"

namespace tovu::media {
class MediaStore;
}

namespace tovu::stocktaking {

// The check records (`v1/crm/inventorizations`) as listed and read, with their photos.
const resources::ResourceDecl& checkDecl(const media::MediaStore& media);
// Units as the checklist lists them, with their last check.
const resources::ResourceDecl& tasklistDecl();

// Completes the columns of a new check and stores it: the unit's condition and status before
// the check, the note (the condition's name when empty), and the new condition on the unit
// (and its mileage, when the check records one). Runs inside the caller's transaction; the
// unit's row is locked so that two checks of one unit keep their order. Returns the id.
long long recordCheck(http::Request& req, nlohmann::json values);

// Removes a check; when it was the unit's latest, the unit's condition goes back to the one
// the checks before it left (or to the condition it had before). Inside the caller's transaction.
void removeCheck(http::Request& req, long long id);

// The WHERE of a list request over `decl` (tenant, fixed scope, filters and search) with its
// parameters, for the counts and reports that group the same rows.
std::string whereOf(const http::Request& req, const resources::ResourceDecl& decl, std::vector<nlohmann::json>& params);

}  // namespace tovu::stocktaking
