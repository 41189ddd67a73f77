// Photos, files, links and comments of records: what is stored, who may read it, and the
// signed addresses its bytes are served and uploaded through.
#include <gtest/gtest.h>

#include "MediaFixtures.h"
#include "OrderFixtures.h"
#include "common/Time.h"
#include "support/CatalogFixtures.h"
#include "support/StatementCount.h"

using namespace tovu::test;
using namespace tovu::test::media;
using nlohmann::json;

namespace {

// Inserts the client row directly through a fresh database connection rather than through the API,
// tagging it with the session's tenant, and returns the id from RETURNING so tests have a record
// to attach things to.
long long makeClient(const Session& s, const std::string& name) {
    return tovu::db::asInt(TestService::instance()
                               .connect()
                               ->query("INSERT INTO clients (tenant_id, name) VALUES (?, ?) RETURNING id", {s.tenantId, name})
                               .scalar());
}

}  // namespace

TEST(Attachments, UploadsAreCheckedByContentAndSize) {
    auto s = Session::demo();
    const std::string client = std::to_string(makeClient(s, "Анна"));
    // Each case gives the attachment resource, the multipart field name, the file name sent, the
    // raw bytes and the status the upload must answer.
    struct Case {
        std::string resource, field, filename, data;
        int status;
    };
    // Acceptance goes by content. JPEG bytes under a .gif name pass. HTML, SVG with a script
    // element, empty bytes, and PDF bytes under a .png name are refused with 400. The JPEG
    // followed by 20 MiB of padding answers 413. Among the files, the .exe name with its bytes and
    // HTML under a .pdf name are refused. Exactly two image cases answer 201, and the count check
    // below depends on that.
    const std::vector<Case> cases = {
        {"images", "image", "photo.png", kPng, 201},
        {"images", "image", "named-wrong.gif", kJpeg, 201},  // the bytes decide, not the name
        {"images", "image", "page.png", "<html><script>alert(1)</script></html>", 400},
        {"images", "image", "drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script/></svg>", 400},
        {"images", "image", "empty.png", "", 400},
        {"images", "image", "huge.jpg", kJpeg + std::string(20 * 1024 * 1024, 'x'), 413},
        {"files", "file", "report.pdf", kPdf, 201},
        {"files", "file", "notes.txt", "plain text", 201},
        {"files", "file", "page.html", "<html></html>", 400},
        {"files", "file", "run.exe", "MZ\x90", 400},
        {"files", "file", "fake.pdf", "<html></html>", 400},
        {"files", "file", "fake.png", kPdf, 400},
    };
    for (const auto& c : cases) {
        // The record scope travels as plain form fields and the file as a single part named by the
        // case's field.
        auto r = postForm(s, "/v1/attachments/" + c.resource + "/", {{"content_type", "client"}, {"object_id", client}},
                          {{c.field, c.filename, c.data}});
        EXPECT_EQ(r.status, c.status) << c.resource << " " << c.filename << ": " << r.body.substr(0, 300);
    }
    auto list = s.get("/v1/attachments/images/?content_type=client&object_id=" + client).json();
    // Two images: the PNG and the JPEG rows are the only image uploads that succeed.
    ASSERT_EQ(list["count"], 2);
    // The list is expected newest first, so the JPEG, uploaded second, is at index 0 and keeps the
    // name it was sent with.
    auto jpeg = list["results"][0];  // newest first
    EXPECT_EQ(jpeg["name"], "named-wrong.gif");
    EXPECT_EQ(jpeg["thumb"], jpeg["image"]);
    // The served content type must be image/jpeg despite the .gif name, sent with nosniff, and the
    // body must come back byte for byte.
    auto served = s.http.send("GET", target(jpeg["image"]));
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.header("content-type"), "image/jpeg");
    EXPECT_EQ(served.header("x-content-type-options"), "nosniff");
    EXPECT_EQ(served.body, kJpeg);
}

TEST(Attachments, StoredNamesAreGeneratedWhateverTheUploadIsCalled) {
    auto s = Session::demo();
    const long long client = makeClient(s, "Борис");
    // The names carry parent-directory parts, backslashes, a nested path and a leading dot.
    const std::vector<std::string> names = {"../../../etc/passwd.png", "..\\..\\boot.ini.png", "a/b/../c.png", ".hidden.png"};
    for (const auto& name : names) {
        auto item = uploadImage(s, "client", client, name);
        // Each stored key must contain no "..", must start with "a/<tenant>/" (rfind at position 0
        // is a starts-with test), and the returned display name must hold neither slash nor
        // backslash.
        const std::string key = keyOf(item["image"]);
        EXPECT_EQ(key.find(".."), std::string::npos) << key;
        EXPECT_EQ(key.rfind("a/" + std::to_string(s.tenantId) + "/", 0), 0u) << key;
        EXPECT_EQ(item["name"].get<std::string>().find('/'), std::string::npos) << item["name"];
        EXPECT_EQ(item["name"].get<std::string>().find('\\'), std::string::npos) << item["name"];
        // Whatever name was sent, the stored bytes are still served back unchanged.
        EXPECT_EQ(s.http.send("GET", target(item["image"])).body, kPng);
    }
    // Attached files are not served by the public picture route.
    auto item = uploadImage(s, "client", client);
    // Takes the last segment of the key, the generated file name, and asks for it under the
    // tenant's /media/ path; attached files must not be found there.
    const std::string name = keyOf(item["image"]).substr(keyOf(item["image"]).rfind('/') + 1);
    EXPECT_EQ(s.http.send("GET", "/media/" + std::to_string(s.tenantId) + "/" + name).status, 404);
}

// Owner and stranger are two separate demo sessions, and the test treats them as two companies.
TEST(Attachments, EveryRouteKeepsToTheCallersTenant) {
    auto owner = Session::demo();
    auto stranger = Session::demo();
    const long long client = makeClient(owner, "Вера");
    const std::string object = std::to_string(client);
    auto image = uploadImage(owner, "client", client);
    auto file = postForm(owner, "/v1/attachments/files/", {{"content_type", "client"}, {"object_id", object}},
                         {{"file", "a.pdf", kPdf}}).json();
    auto link = owner.post("/v1/attachments/links/", {{"content_type", "client"}, {"object_id", client}, {"link", "https://a.kz/x"}});
    ASSERT_EQ(link.status, 201) << link.body;
    auto comment = owner.post("/v1/attachments/comments/", {{"content_type", "client"}, {"object_id", client}, {"body", "привет"}});
    ASSERT_EQ(comment.status, 201) << comment.body;
    const std::string scope = "?content_type=client&object_id=" + object;
    // Each attachment kind has one item, so every check in the loop below runs for images, files,
    // links and comments alike.
    const std::vector<std::pair<std::string, long long>> items = {{"images", image["id"]},
                                                                 {"files", file["id"]},
                                                                 {"links", link.json()["id"]},
                                                                 {"comments", comment.json()["id"]}};
    for (const auto& [resource, id] : items) {
        const std::string base = "/v1/attachments/" + resource + "/";
        const std::string item = base + std::to_string(id) + "/";
        // The stranger's list with the owner's scope is empty rather than an error. Reading,
        // editing and deleting by id answer 404, so a foreign id looks the same as a missing one.
        EXPECT_EQ(stranger.get(base + scope).json()["count"], 0) << resource;
        EXPECT_EQ(stranger.get(item).status, 404) << resource;
        EXPECT_EQ(stranger.patch(item, {{"name", "x"}, {"body", "x"}}).status, 404) << resource;
        EXPECT_EQ(stranger.del(item).status, 404) << resource;
        // The extra argument sends the owner's tenant as the company header. A caller outside that
        // company gets 403, not 404.
        EXPECT_EQ(stranger.get(item, owner.tenantId).status, 403) << resource;  // another company's header
        EXPECT_EQ(owner.get(item).status, 200) << resource;
    }
    // Nothing can be attached to another company's record.
    EXPECT_EQ(postForm(stranger, "/v1/attachments/images/", {{"content_type", "client"}, {"object_id", object}},
                       {{"image", "a.png", kPng}}).status, 400);
    // Bulk creation, links and comments on the owner's record are refused with 400, the same as
    // single uploads.
    EXPECT_EQ(postForm(stranger, "/v1/attachments/files/bulk_create/", {{"content_type", "client"}, {"object_id", object}},
                       {{"files", "a.pdf", kPdf}}).status, 400);
    EXPECT_EQ(stranger.post("/v1/attachments/links/", {{"content_type", "client"}, {"object_id", client}, {"link", "a.kz"}}).status, 400);
    EXPECT_EQ(stranger.post("/v1/attachments/comments/", {{"content_type", "client"}, {"object_id", client}, {"body", "x"}}).status, 400);
    // An unknown content_type is a 400 both when creating and when used as a list filter.
    EXPECT_EQ(owner.post("/v1/attachments/comments/", {{"content_type", "spaceship"}, {"object_id", client}}).status, 400);
    EXPECT_EQ(owner.get("/v1/attachments/images/?content_type=spaceship").status, 400);

    // Another company's file: a changed address, another file's signature, an expired one.
    const std::string key = keyOf(image["image"]);
    // The stranger's own upload supplies a validly signed address whose signature part can be
    // moved onto another key.
    auto mine = uploadImage(stranger, "client", makeClient(stranger, "Глеб"));
    const std::string mineTarget = target(mine["image"]);
    // Builds a target from the owner's key and the query string of the stranger's signed address,
    // so the signature does not match the key.
    const std::string foreign = "/media/signed/" + key + mineTarget.substr(mineTarget.find('?'));
    // The later expiry is ten minutes ahead. The earlier one is a second in the past, so a
    // signature made with it has already expired.
    const long long later = tovu::nowSeconds() + 600, earlier = tovu::nowSeconds() - 1;
    struct Read {
        std::string target;
        int status;
    };
    // The returned address and a freshly signed GET for the key both succeed even from the
    // stranger, so the signature alone grants the read. A signature for another key, an expired
    // one, one signed for PUT, a bare unsigned path and a tampered address each answer 403.
    const std::vector<Read> reads = {
        {target(image["image"]), 200},
        {signedTarget("/media/signed/", "GET", key, later), 200},
        {foreign, 403},
        {signedTarget("/media/signed/", "GET", key, earlier), 403},
        {signedTarget("/media/signed/", "PUT", key, later), 403},
        {"/media/signed/" + key, 403},
        {tampered(target(image["image"])), 403},
    };
    for (const auto& r : reads) EXPECT_EQ(stranger.http.send("GET", r.target).status, r.status) << r.target;
}

TEST(Attachments, OnlyThoseWhoMayViewTheRecordSeeOrAddItsAttachments) {
    auto owner = Session::demo();
    // Judged by the checks below, this member may not view client records at all.
    auto trainee = memberWithoutRights(owner);
    const long long client = makeClient(owner, "Ирина");
    auto image = uploadImage(owner, "client", client);
    const std::string scope = "content_type=client&object_id=" + std::to_string(client);
    // A list scoped to the record answers 403, while an unscoped list just comes back filtered to
    // nothing.
    EXPECT_EQ(trainee.get("/v1/attachments/images/?" + scope).status, 403);
    EXPECT_EQ(trainee.get("/v1/attachments/images/").json()["count"], 0);
    // By id, the image looks missing to this member for both read and delete, and adding images or
    // comments to the record answers 403.
    EXPECT_EQ(trainee.get("/v1/attachments/images/" + image["id"].dump() + "/").status, 404);
    EXPECT_EQ(trainee.del("/v1/attachments/images/" + image["id"].dump() + "/").status, 404);
    EXPECT_EQ(postForm(trainee, "/v1/attachments/images/", {{"content_type", "client"}, {"object_id", std::to_string(client)}},
                       {{"image", "a.png", kPng}}).status,
              403);
    EXPECT_EQ(trainee.post("/v1/attachments/comments/", {{"content_type", "client"}, {"object_id", client}, {"body", "x"}}).status,
              403);
    EXPECT_EQ(trainee.get("/v1/crm/inventorizations/").status, 403);
    // The owner still sees the one image, so none of the member's calls changed it.
    EXPECT_EQ(owner.get("/v1/attachments/images/?" + scope).json()["count"], 1);
}

TEST(Attachments, BulkUploadKeepsAllOrNone) {
    auto s = Session::demo();
    const std::string client = std::to_string(makeClient(s, "Дана"));
    const std::vector<std::pair<std::string, std::string>> scope = {{"content_type", "client"}, {"object_id", client}};
    // The second part is not a picture, so the whole batch answers 400 and the valid first part
    // must not be stored either.
    auto bad = postForm(s, "/v1/attachments/images/bulk_create/", scope,
                        {{"images", "a.png", kPng}, {"images", "b.png", "not a picture"}});
    EXPECT_EQ(bad.status, 400) << bad.body;
    EXPECT_EQ(s.get("/v1/attachments/images/?content_type=client&object_id=" + client).json()["count"], 0);
    auto good = postForm(s, "/v1/attachments/images/bulk_create/", scope, {{"images", "a.png", kPng}, {"images", "b.jpg", kJpeg}});
    ASSERT_EQ(good.status, 201) << good.body;
    EXPECT_EQ(good.json().size(), 2u);
    // object_id__in takes a comma-separated list. The extra 0 matches no record, so the count
    // stays at the two images just created.
    EXPECT_EQ(s.get("/v1/attachments/images/?content_type=client&object_id__in=" + client + ",0").json()["count"], 2);
}

TEST(DirectUpload, SignedPutThenCompleteAttachesTheFile) {
    auto owner = Session::demo();
    auto stranger = Session::demo();
    const long long client = makeClient(owner, "Ержан");
    // Direct upload runs in three steps: init returns a signed address and a storage key, the
    // bytes are sent with PUT to that address, and complete attaches the key to a record.
    auto init = [&](const Session& s, const json& body) { return s.post("/v1/attachments/direct/init/", body); };
    // Init refuses an executable file name and a kind other than those it knows.
    EXPECT_EQ(init(owner, {{"file_name", "tool.exe"}, {"kind", "file"}}).status, 400);
    EXPECT_EQ(init(owner, {{"file_name", "a.pdf"}, {"kind", "video"}}).status, 400);
    auto started = init(owner, {{"file_name", "contract.pdf"}, {"kind", "file"}});
    ASSERT_EQ(started.status, 200) << started.body;
    const std::string url = started.json()["url"], key = started.json()["key"];
    // The signed address must not carry the caller's access token.
    EXPECT_EQ(url.find(owner.access), std::string::npos);

    const long long later = tovu::nowSeconds() + 600;
    struct Put {
        std::string target, body;
        int status;
    };
    // The expired, tampered and GET-signed targets answer 403. The oversized body to the valid
    // address answers 413 and does not use up the address, because the valid PUT to the same
    // address afterwards must answer 200.
    const std::vector<Put> puts = {
        {signedTarget("/media/upload/", "PUT", key, tovu::nowSeconds() - 1), kPdf, 403},
        {tampered(target(url)), kPdf, 403},
        {signedTarget("/media/upload/", "GET", key, later), kPdf, 403},
        {target(url), kPdf + std::string(25 * 1024 * 1024, 'x'), 413},
        {target(url), kPdf, 200},
    };
    for (const auto& p : puts) EXPECT_EQ(owner.http.send("PUT", p.target, p.body).status, p.status) << p.target;

    const json complete = {{"key", key},  {"kind", "file"}, {"file_name", "contract.pdf"}, {"content_type", "client"},
                           {"object_id", client}};
    // Complete refuses a key from another company and a kind different from the one the key was
    // started with.
    EXPECT_EQ(stranger.post("/v1/attachments/direct/complete/", complete).status, 400);
    EXPECT_EQ(owner.post("/v1/attachments/direct/complete/", orders::with(complete, {{"kind", "image"}})).status, 400);
    auto done = owner.post("/v1/attachments/direct/complete/", complete);
    ASSERT_EQ(done.status, 201) << done.body;
    EXPECT_EQ(done.json()["name"], "contract.pdf");
    EXPECT_EQ(done.json()["extension"], "pdf");
    EXPECT_EQ(owner.http.send("GET", target(done.json()["file"])).body, kPdf);
    // A key can be completed only once; the second attempt answers 400.
    EXPECT_EQ(owner.post("/v1/attachments/direct/complete/", complete).status, 400);  // used up
}

TEST(Comments, LinksAreAnsweredWithTheLabelsOfTheCallersRecords) {
    auto s = Session::demo();
    auto other = Session::demo();
    const long long client = makeClient(s, "Жанна");
    const long long foreignClient = makeClient(other, "Чужой");
    auto p = makeProduct(s, "Canon R5", 1);
    // Sets the unit's name and unique_id directly so its expected label is known.
    tovu::test::TestService::instance().connect()->query("UPDATE inventories SET name = 'Canon R5', unique_id = 'R5-01' WHERE id = ?", {p.units[0]});
    const long long order = orders::createOrder(s, json::object());
    // Six links. The second repeats the first with the id as a string, the fifth points at another
    // company's client, and the last at an inventory id with no row.
    const json links = json::array({
        {{"content_type", "client"}, {"object_id", client}},
        {{"content_type", "client"}, {"object_id", std::to_string(client)}},  // the same record again
        {{"content_type", "inventory"}, {"object_id", p.units[0]}},
        {{"content_type", "orderrequest"}, {"object_id", order}},
        {{"content_type", "client"}, {"object_id", foreignClient}},
        {{"content_type", "inventory"}, {"object_id", 987654321}},
    });
    // The body holds {user:…} and {client:…} markers, and context is an object that must come back
    // as sent.
    auto created = s.post("/v1/attachments/comments/", {{"content_type", "client"},
                                                        {"object_id", client},
                                                        {"body", "{user:" + std::to_string(s.userId) + "} см. {client:" +
                                                                     std::to_string(client) + "}"},
                                                        {"links", links},
                                                        {"context", {{"is_cancellation", true}, {"status", 1}}}});
    ASSERT_EQ(created.status, 201) << created.body;
    auto c = created.json();
    // Five links come back: the repeated client is collapsed whether its id is a number or a
    // string.
    ASSERT_EQ(c["links"].size(), 5u);
    struct Expect {
        size_t index;
        json label, url;
    };
    // The foreign client and the missing inventory are kept at indices 3 and 4 but carry no label
    // or url. value() turns an absent key into null, so null covers both absent and null fields.
    const std::vector<Expect> expected = {
        {0, "Жанна", "/clients/" + std::to_string(client)},
        {1, "Canon R5 (R5-01)", "/inventories/" + std::to_string(p.units[0])},
        {2, "Аренда #" + std::to_string(order), "/orders/" + std::to_string(order)},
        {3, nullptr, nullptr},
        {4, nullptr, nullptr},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(c["links"][e.index].value("label", json()), e.label) << c["links"][e.index];
        EXPECT_EQ(c["links"][e.index].value("url", json()), e.url) << c["links"][e.index];
    }
    EXPECT_EQ(c["context"]["is_cancellation"], true);
    EXPECT_EQ(c["created_by"], s.userId);
    EXPECT_EQ(c["author"]["id"], s.userId);

    // Links given as a string, a link without object_id, and context given as an array are each
    // refused.
    const std::vector<json> refused = {
        {{"links", "client:1"}},
        {{"links", json::array({{{"content_type", "client"}}})}},
        {{"context", json::array()}},
    };
    for (const auto& body : refused)
        EXPECT_EQ(s.post("/v1/attachments/comments/", orders::with({{"content_type", "client"}, {"object_id", client}}, body)).status,
                  400)
            << body;

    // A comment's own files come with it and go with it.
    const long long id = c["id"];
    // Uploading with content_type commentattachment and the comment's id attaches the photo to the
    // comment, so reading the comment lists it under images.
    auto photo = uploadImage(s, "commentattachment", id);
    auto read = s.get("/v1/attachments/comments/" + std::to_string(id) + "/").json();
    ASSERT_EQ(read["images"].size(), 1u);
    EXPECT_EQ(read["images"][0]["id"], photo["id"]);
    // Deleting the comment must also remove its photo, both as a record (404 by id) and as served
    // bytes.
    EXPECT_EQ(s.del("/v1/attachments/comments/" + std::to_string(id) + "/").status, 204);
    EXPECT_EQ(s.get("/v1/attachments/images/" + photo["id"].dump() + "/").status, 404);
    EXPECT_EQ(s.http.send("GET", target(photo["image"])).status, 404);
}

TEST(Links, OnlyWebAddressesAreKept) {
    auto s = Session::demo();
    const long long client = makeClient(s, "Зере");
    struct Case {
        std::string link;
        int status;
    };
    const std::vector<Case> cases = {
        {"https://example.kz/path?a=1", 201}, {"example.kz", 201},         {"HTTP://sub.example.kz/x", 201},
        {"javascript:alert(1)", 400},         {"data:text/html,<b>", 400}, {"ftp://example.kz", 400},
        {"https://x", 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.post("/v1/attachments/links/", {{"content_type", "client"}, {"object_id", client}, {"link", c.link}}).status,
                  c.status)
            << c.link;
}

TEST(Attachments, ListsRunAFixedNumberOfStatementsWhateverThePageSize) {
    auto s = Session::demo();
    const long long client = makeClient(s, "Кира");
    auto p = makeProduct(s, "Fuji X-T5", 6);
    // Adds an inventory state directly so the inventorization posts below have a valid state to
    // name.
    const long long state = tovu::db::asInt(TestService::instance()
                                                .connect()
                                                ->query("INSERT INTO inventory_states (tenant_id, name) VALUES (?, ?) RETURNING id",
                                                        {s.tenantId, "Исправен"})
                                                .scalar());
    // Six rounds each add a comment linked to an inventory unit and the client, an image on that
    // comment, an image on the client, and an inventorization with its own image. Every listed
    // route therefore has six rows with related data.
    for (int i = 0; i < 6; ++i) {
        auto comment = s.post("/v1/attachments/comments/",
                              {{"content_type", "client"},
                               {"object_id", client},
                               {"body", "заметка"},
                               {"links", json::array({{{"content_type", "inventory"}, {"object_id", p.units[i]}},
                                                      {{"content_type", "client"}, {"object_id", client}}})}});
        ASSERT_EQ(comment.status, 201) << comment.body;
        uploadImage(s, "commentattachment", comment.json()["id"]);
        uploadImage(s, "client", client);
        auto check = s.post("/v1/crm/inventorizations/", {{"inventory", p.units[i]}, {"state", state}});
        ASSERT_EQ(check.status, 201) << check.body;
        uploadImage(s, "inventorization", check.json()["id"]);
    }
    const std::vector<std::string> routes = {"/v1/attachments/comments/?content_type=client&object_id=" + std::to_string(client),
                                             "/v1/attachments/images/?content_type=client&object_id=" + std::to_string(client),
                                             "/v1/crm/inventorizations/", "/v1/crm/inventorizations/tasklist/"};
    for (const auto& route : routes) {
        // Appends the paging parameters with ? or &, depending on whether the route already has a
        // query string.
        const std::string page = route + (route.find('?') == std::string::npos ? "?" : "&") + "page=1&pageSize=";
        // Equal statement counts for a page of 2 and a page of 6 show that the statements run do
        // not grow with the rows returned.
        auto [few, many] = compareStatements(s, page + "2", page + "6");
        EXPECT_EQ(few, many) << route;
    }
}
