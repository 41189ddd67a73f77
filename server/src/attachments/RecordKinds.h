#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "http/Request.h"

namespace tovu::attachments {

// The kinds of record attachments, links and comments may belong to ("orderrequest",
// "client", ...), each with its table: the one place that maps the API's kinds to tables.
struct RecordKind {
    std::string name;
    std::string table;
    std::string live;      // condition (on alias "r") that the record still exists
    std::string viewPerm;  // who may see the record may see and add what is attached to it
    // How a link to such a record reads (label and detail columns on alias "r") and the
    // client's page of it (path before and after the id); no page: no label either.
    std::string labelColumns, page, pageSuffix;
};

const std::vector<RecordKind>& recordKinds();
const RecordKind* findKind(const std::string& name);

// 400 naming `content_type` for an unknown kind, 403 without the right to view such records,
// 400 naming `object_id` when the record is not one of the caller's tenant.
void requireRecord(const http::Request& req, const std::string& kind, long long objectId);
// The kinds whose records the caller may view.
std::vector<std::string> viewableKinds(const http::Request& req);

// Adds `label` and `url` to each {content_type, object_id} of `links` whose record exists in the
// caller's tenant and of a kind the caller may view, with one query per kind named.
void labelLinks(const http::Request& req, std::vector<nlohmann::json*>& links);

}  // namespace tovu::attachments
