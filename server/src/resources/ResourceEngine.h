#pragma once
#include <string>

#include "db/DbResult.h"
#include "http/Router.h"
#include "resources/ResourceDecl.h"

namespace tovu::media {
class MediaStore;
}

namespace tovu::resources {

// Serves declared resources: list (paging, search, ordering, filters with
// lookups), read, create, partial update and delete, inside the caller's tenant.
class ResourceEngine {
public:
    explicit ResourceEngine(media::MediaStore* media = nullptr) : media_(media) {}

    // Registers "<uri>/" (GET, POST) and "<uri>/{id}/" (GET, PATCH, PUT, DELETE).
    void mount(http::Router& router, const std::string& uri, const ResourceDecl& decl) const;

    Json list(http::Request& req, const ResourceDecl& decl) const;
    Json read(http::Request& req, const ResourceDecl& decl, long long id) const;
    Json create(http::Request& req, const ResourceDecl& decl) const;
    Json update(http::Request& req, const ResourceDecl& decl, long long id) const;
    void remove(http::Request& req, const ResourceDecl& decl, long long id) const;

    // Reads the body's writable fields (column -> value), checking their types.
    Json collectValues(http::Request& req, const ResourceDecl& decl, bool creating, long long id,
                       http::FieldErrors& errors) const;
    // Writes values; returns the id.
    long long insert(http::Request& req, const ResourceDecl& decl, const Json& values) const;
    void write(http::Request& req, const ResourceDecl& decl, long long id, const Json& values) const;

    // Paged answer around any list of records.
    static Json paged(const http::Request& req, long long count, int page, int pageSize, Json results);
    // `page` (from 1) and `pageSize` (at most maxPageSize) of a request; 404 "Неправильная страница" for a bad page.
    static void pageOf(const http::Request& req, int& page, int& pageSize, int maxPageSize = 1000);

private:
    std::string selectColumns(const ResourceDecl& decl) const;
    Json toRecord(const http::Request& req, const ResourceDecl& decl, const db::DbResult& rows, size_t r) const;
    void enforce(const http::Request& req, const std::string& perm) const;

    media::MediaStore* media_;
};

// Permission check shared by custom routes: 403 "permission_denied" unless the
// caller's role holds `codename` (superusers hold all).
void requirePermission(const http::Request& req, const std::string& codename);

}  // namespace tovu::resources
