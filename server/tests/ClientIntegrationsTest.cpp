// What a client record takes from outside: the text of an identity card photo
// (through the configured recognition service), wallet passes of the bonus
// card, and the vehicle the client has now.
#include <gtest/gtest.h>

#include <filesystem>

#include "ClientFixtures.h"
#include "OrderFixtures.h"
#include "app/App.h"
#include "support/FakeRecognitionService.h"

using namespace tovu::test;
using nlohmann::json;

namespace {

// Path of the id-card converter endpoint; every upload in this file posts to it.
const std::string kIdCard = "/v1/crm/converter/id-card/";
// Each payload is a short fixed byte prefix followed by readable text, so the fake recognition
// service can be checked to have received exactly these bytes.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF photo of a card";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "PNG photo of a card";

// Builds a one-part multipart body by hand with boundary B1. Only the field name varies, so
// passing a name other than "images" simulates a request that carries no file. The filename and
// part type are fixed whatever the data is, so refusing the "not a picture" case cannot rest on
// the declared type.
Reply upload(const Session& s, const std::string& field, const std::string& data) {
    std::string form = "--B1\r\nContent-Disposition: form-data; name=\"" + field +
                       "\"; filename=\"card.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + data + "\r\n--B1--\r\n";
    // Headers are set by hand because the raw send carries no session defaults: the bearer token,
    // the tenant id, and a Content-Type whose boundary matches the body.
    return s.http.send("POST", kIdCard, form,
                       {{"Authorization", "Bearer " + s.access}, {"X-Tenant-Id", std::to_string(s.tenantId)},
                        {"Content-Type", "multipart/form-data; boundary=B1"}});
}

// A second service on the same database, set up with a recognition service.
struct ServiceWithRecognition {
    std::unique_ptr<tovu::app::App> app;
    unsigned short port = 0;
    // Points the app at the shared test database so demo sessions stay valid there. Port 0 makes
    // start return whichever port was actually bound.
    explicit ServiceWithRecognition(const std::string& url) {
        tovu::app::Config config;
        config.command = "serve";
        config.port = 0;
        config.threads = 2;
        config.accessLog = false;
        config.dbUrl = TestService::instance().dbUrl();
        config.mediaDir = (std::filesystem::temp_directory_path() / "tovu-test-ocr-media").string();
        config.ocrUrl = url;
        // This key is later expected as the Authorization header the fake receives, and it must
        // never appear in an error body.
        config.ocrKey = "secret-ocr-key";
        app = std::make_unique<tovu::app::App>(config);
        // Tests hand this port to HttpClient to reach this instance instead of the default one.
        port = app->start();
    }
};

}  // namespace

TEST(IdCardRecognition, TheCardsTextComesFromTheRecognitionService) {
    FakeRecognitionService ocr;
    ServiceWithRecognition service(ocr.url());
    Session s = Session::demo();
    // Keeps the demo session's token and tenant but sends through the second instance, which
    // shares the database, so the credentials still hold.
    s.http = HttpClient(service.port);

    auto read = upload(s, "images", kJpeg);
    ASSERT_EQ(read.status, 200) << read.body;
    // The fake answers with a fixed text annotation, and the endpoint passes it through under
    // result.
    EXPECT_EQ(read.json(), (json{{"result", {{"textAnnotation", {{"fullText", "УДОСТОВЕРЕНИЕ ЛИЧНОСТИ"}}}}}}));
    EXPECT_EQ(ocr.lastAuthorization(), "Bearer secret-ocr-key");
    EXPECT_EQ(ocr.lastImage(), kJpeg);
    EXPECT_EQ(upload(s, "images", kPng).status, 200);

    struct Case {
        std::string what, field, data;
        int status;
    };
    // Each refusal is a 400 with its error under the images key: a body that is not an image, a
    // file under the wrong field name, or valid-looking data padded past ten megabytes.
    const std::vector<Case> refused = {
        {"not a picture", "images", "%PDF-1.7 a document", 400},
        {"no file", "photo", kJpeg, 400},
        {"too large", "images", kJpeg + std::string(10 * 1024 * 1024, 'x'), 400},
    };
    for (const auto& c : refused) {
        auto r = upload(s, c.field, c.data);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_TRUE(r.json().contains("images")) << c.what << ": " << r.body;
    }
    // With the fake set to fail, the endpoint answers 502, and the configured key must not leak
    // into the reply.
    ocr.failing = true;
    auto failed = upload(s, "images", kJpeg);
    EXPECT_EQ(failed.status, 502);
    EXPECT_EQ(failed.body.find("secret-ocr-key"), std::string::npos);
}

TEST(IdCardRecognition, WithoutARecognitionServiceItIsDisconnected) {
    // The default test service has no recognition URL, so the endpoint reports 409
    // integration_disconnected with a text detail.
    auto s = Session::demo();
    auto r = upload(s, "images", kJpeg);
    EXPECT_EQ(r.status, 409);
    EXPECT_EQ(r.json()["code"], "integration_disconnected");
    EXPECT_TRUE(r.json()["detail"].is_string());
    // An unreachable service is a failure of that service, not of ours.
    ServiceWithRecognition service("http://127.0.0.1:9/recognize");
    // The copy keeps the same credentials; only the transport moves to the second instance.
    Session elsewhere = s;
    elsewhere.http = HttpClient(service.port);
    EXPECT_EQ(upload(elsewhere, "images", kJpeg).status, 502);
}

TEST(WalletPasses, AKnownCardIsDisconnectedAndOthersAreNotFound) {
    auto s = Session::demo();
    long long client = clients::createClient(s, {{"name", "Карта Бонусов"}, {"phone", clients::phone(501)}})["id"];
    const std::string apple = "/wallet/bonuses/" + std::to_string(client) + "/apple/";
    const std::string google = "/wallet/bonuses/" + std::to_string(client) + "/google/";
    EXPECT_EQ(s.get(apple).status, 404);  // no card before the first bonus
    ASSERT_EQ(s.post(clients::clientPath(client) + "bonuses/", {{"amount", 100}}).status, 201);
    EXPECT_EQ(s.get(clients::clientPath(client)).json()["bonus"]["id"], client);
    for (const auto& path : {apple, google}) {
        auto r = s.get(path);
        EXPECT_EQ(r.status, 409) << path;
        EXPECT_EQ(r.json()["code"], "integration_disconnected");
        EXPECT_TRUE(r.json()["detail"].is_string());
    }
    EXPECT_EQ(Session::demo().get(apple).status, 404);
    EXPECT_EQ(s.get("/wallet/bonuses/999999999/google/").status, 404);
}

TEST(ClientVehicle, TheCarOnARunningOrderIsTheClientsVehicle) {
    auto s = orders::emptyTenant();
    long long client = clients::createClient(s, {{"name", "Водитель"}, {"phone", clients::phone(502)}})["id"];
    EXPECT_EQ(s.get(clients::clientPath(client)).json()["vehicle"], nullptr);
    auto car = s.post("/v1/crm/inventories/", {{"name", "Toyota Camry"}, {"unique_id", "CAR-1"},
                                               {"car", {{"number", "777ABC02"}, {"brand", "Toyota"}}}});
    ASSERT_EQ(car.status, 201) << car.body;
    long long carId = car.json()["id"];
    long long camera = orders::freshUnit(s);
    long long id = orders::createOrder(s, {{"client", client}, {"status", 2}});
    ASSERT_EQ(orders::bulkCreate(s, {orders::line(id, camera, "100"), orders::line(id, carId, "9000")}, true).status, 201);
    EXPECT_EQ(s.get(clients::clientPath(client)).json()["vehicle"],
              (json{{"id", carId}, {"name", "Toyota Camry"}, {"unique_id", "CAR-1"}, {"number", "777ABC02"}}));
    // Back with the company: no longer the client's.
    TestService::instance().connect()->query("UPDATE order_items SET fact_end_at = ? WHERE inventory_id = ?",
                                             {"2030-01-01T00:00:00.000Z", carId});
    EXPECT_EQ(s.get(clients::clientPath(client)).json()["vehicle"], nullptr);
}
