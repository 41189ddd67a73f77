#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/Services.h"
#include "http/Router.h"
#include "resources/ResourceDecl.h"

namespace tovu::media {
class MediaStore;
class ObjectStore;
}  // namespace tovu::media

namespace tovu::attachments {

enum class ItemKind { Image, File };
inline std::string kindName(ItemKind k) { return k == ItemKind::Image ? "image" : "file"; }

// The images or the files resource over the attachments table; addresses of the bytes are
// signed and expire, so that <img> can show them without API headers.
resources::ResourceDecl attachmentDecl(ItemKind kind, const media::MediaStore& media);

// Limits a list (and single items) to the record kinds the caller may view: 400 naming
// `content_type` for an unknown kind, 403 for a kind the caller may not view.
void scopeToViewableKinds(const http::Request& req, resources::ExtraConditions& extra);

// A signed address of stored bytes, the same for some hours so that answers stay cacheable.
std::string signedUrl(const http::Request& req, const media::ObjectStore& store, const std::string& key);

// The attachments (images and files) of records of one kind, by record id, each as
// {id, name, image, thumb, file, extension, created_at}: one query for all the ids.
std::map<long long, nlohmann::json> itemsByRecord(const http::Request& req, const media::ObjectStore& store,
                                                  const std::string& contentType, const std::vector<long long>& ids);

// Deletes the attachments of the tenant matching `where` (plain column names) and the stored bytes
// that no remaining row shares.
void removeAttachments(http::Request& req, media::ObjectStore& store, const std::string& where,
                       const std::vector<nlohmann::json>& params);

// The comments resource with its links' labels, attachments and authors.
void mountComments(http::Router& router, const app::Services& services);

}  // namespace tovu::attachments
