// Clients: the record, its documents, search, filters and pages, tenant
// isolation, checks of input and duplicates, export rights.
#include <gtest/gtest.h>

#include "ClientFixtures.h"
#include "common/Text.h"

using namespace tovu::test;
using namespace tovu::test::clients;
using nlohmann::json;

namespace {

// Minimal create body for an individual (type 0). Document number and IIN are set only when they
// are non-empty, so the defaults leave the individual object empty instead of sending blank
// strings. The legal section is always an empty object.
json person(const std::string& name, const std::string& phoneText, const std::string& documentNumber = "",
            const std::string& iin = "") {
    json individual = json::object();
    if (!documentNumber.empty()) individual["document_number"] = documentNumber;
    if (!iin.empty()) individual["iin"] = iin;
    return {{"name", name}, {"type", 0}, {"phone", phoneText}, {"individual", individual}, {"legal", json::object()}};
}

// Names and searches hold Cyrillic letters and spaces, so they are percent-encoded before going
// into a query string.
std::string q(const std::string& text) { return tovu::percentEncode(text); }

}  // namespace

TEST(Clients, CreateReadChangeArchiveAndRestore) {
    auto s = Session::demo();
    // Rating and attraction ids are read from the constants endpoint rather than hard-coded,
    // because they belong to the seeded data.
    long long tick = 0, source = 0;
    auto constants = s.get("/v1/crm/constants/").json();
    tick = constants["CLIENT_TICKS"][0]["id"];
    source = constants["CLIENT_ATTRACTION_METHOD"][0]["id"];
    // The phone goes in local form, with a leading 8 and punctuation, and must come back as +7
    // followed by ten digits: "8 (776) 100-00-01" becomes "+77761000001".
    json body = person("Жанна Абилова", "8 (776) 100-00-01", "041234567", "900101400123");
    // The issue date is sent as day.month.year and read back from the passport as year-month-day,
    // as the passport checks below expect.
    body["individual"].update({{"birth_date", "1990-01-01"}, {"issuer_manual", "МВД РК"}, {"issue_date", "15.03.2018"}});
    body.update({{"email", "zhanna@mail.kz"}, {"attraction", source}, {"ticks", {tick}}, {"extra", {{"size", "M"}}}});
    auto c = createClient(s, body);
    long long id = c["id"];
    EXPECT_EQ(c["phone"], "+77761000001");
    EXPECT_EQ(c["iin"], "900101400123");
    EXPECT_EQ(c["extra"]["size"], "M");
    ASSERT_EQ(c["ticks"].size(), 1u);
    EXPECT_EQ(c["ticks"][0]["tick"], tick);
    // The relation id of the first rating is kept to prove that a later save reuses the link
    // instead of recreating it.
    long long relation = c["ticks"][0]["id"];
    EXPECT_EQ(c["orders_count"], 0);
    EXPECT_EQ(c["orders_amount"], "0.00");
    EXPECT_EQ(c["balance"]["balance"], "0.00");
    EXPECT_EQ(c["bonus"], nullptr);  // no card before the first bonus

    auto passport = s.get(clientPath(id) + "passport/individual/").json();
    EXPECT_EQ(passport["document_number"], "041234567");
    EXPECT_EQ(passport["issue_date"], "2018-03-15");
    EXPECT_EQ(passport["issuer_manual"], "МВД РК");
    // No company details yet: a text, not a record.
    EXPECT_TRUE(s.get(clientPath(id) + "passport/legal/").json().is_string());

    // The form sends both documents, the absent one as {}; ratings kept keep their relation.
    auto changed = s.patch(clientPath(id), {{"name", "Жанна Абилова-Серикова"}, {"ticks", {tick, constants["CLIENT_TICKS"][1]["id"]}},
                                            {"individual", json::object()}, {"legal", json::object()}});
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["name"], "Жанна Абилова-Серикова");
    EXPECT_EQ(changed.json()["ticks"].size(), 2u);
    // The kept rating stays first with its old relation id, and the newly added one follows it.
    EXPECT_EQ(changed.json()["ticks"][0]["id"], relation);
    // Sending an empty individual object leaves the stored document as it was rather than clearing
    // it.
    EXPECT_EQ(s.get(clientPath(id) + "passport/individual/").json()["document_number"], "041234567");

    // The photo follows the JSON save as form data.
    std::string form = "--B0\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"me.jpg\"\r\n"
                       "Content-Type: image/jpeg\r\n\r\nJPEGDATA\r\n--B0--\r\n";
    // Raw PATCH with a multipart body, because the JSON helper cannot carry a file. The boundary
    // B0 in the header must match the one in the body.
    auto photo = s.http.send("PATCH", clientPath(id), form,
                             {{"Authorization", "Bearer " + s.access}, {"X-Tenant-Id", std::to_string(s.tenantId)},
                              {"Content-Type", "multipart/form-data; boundary=B0"}});
    ASSERT_EQ(photo.status, 200) << photo.body;
    std::string avatar = photo.json()["avatar"];
    // The avatar is a full URL. Cutting it from "/media/" gives a path the test client can fetch
    // from the same service, and the bytes must come back unchanged.
    EXPECT_EQ(s.http.send("GET", avatar.substr(avatar.find("/media/"))).body, "JPEGDATA");
    // The multipart save changes only the photo; the normalised phone stays.
    EXPECT_EQ(photo.json()["phone"], "+77761000001");

    // Adding legal details makes the BIN appear on the client record, and deleting them returns it
    // to null.
    auto legal = s.post(clientPath(id) + "passport/legal/", {{"bin", "180340012345"}, {"bik", "HSBKKZKX"}});
    ASSERT_EQ(legal.status, 201) << legal.body;
    EXPECT_EQ(s.get(clientPath(id)).json()["bin"], "180340012345");
    EXPECT_EQ(s.del(clientPath(id) + "passport/legal/").status, 204);
    EXPECT_TRUE(s.get(clientPath(id)).json()["bin"].is_null());

    // Deleting archives: gone from the list, readable by id, listed with `deleted`.
    EXPECT_EQ(s.del(clientPath(id)).status, 204);
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent()).json()["count"], 0);
    EXPECT_EQ(s.get(clientPath(id)).json()["deleted"], true);
    EXPECT_EQ(s.get("/v1/crm/clients/?deleted=true&" + recent()).json()["count"], 1);
    // Restoring is a plain PATCH of deleted to false, after which the client is counted in the
    // list again.
    EXPECT_EQ(s.patch(clientPath(id), {{"deleted", false}}).status, 200);
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent()).json()["count"], 1);
}

TEST(Clients, SearchByNamePhoneAndDocument) {
    auto s = Session::demo();
    // Three clients share the "Зар" prefix: two individuals and a company (type 1) that carries a
    // BIN instead of an IIN.
    long long a = createClient(s, person("Зарина Тлеубаева", phone(4821), "052918734", "880514300917"))["id"];
    long long b = createClient(s, person("Тимофей Зарецкий", phone(7315), "061122334"))["id"];
    json company = person("ТОО «Зарница Ивент»", "+7 (776) 555 12 12");
    company["type"] = 1;
    company["legal"] = {{"bin", "070640009876"}};
    long long c = createClient(s, company)["id"];
    struct Case {
        std::string search;
        std::set<long long> expected;
    };
    // Each case names the exact ids it expects. Comparing sets ignores order and also proves that
    // nothing else matches. The phone cases assume that phone(n) reads as 776 100 followed by n.
    const Case cases[] = {
        {"зарина", {a}},                        // name, any case
        {"ЗАР", {a, b, c}},                     // part of names
        {"Зарецкий Тимофей", {b}},              // words in any order
        {"4821", {a}},                          // last four digits of the phone
        {"+7 776 100 48 21", {a}},              // the phone as typed, with spaces
        {"8 776 100 73 15", {b}},               // local form with a leading 8
        {"(776) 555-12-12", {c}},
        {"052918734", {a}},                     // document number
        {"880514300917", {a}},                  // IIN
        {"070640009876", {c}},                  // BIN
        {"Зарина 4821", {a}},
        {"нет такого", {}},
    };
    for (const auto& k : cases) {
        auto page = s.get("/v1/crm/clients/?" + recent() + "&search=" + q(k.search));
        ASSERT_EQ(page.status, 200) << page.body;
        EXPECT_EQ(ids(page.json()), k.expected) << k.search;
    }
}

TEST(Clients, FiltersOrderingPagesAndStatistics) {
    auto s = Session::demo();
    auto constants = s.get("/v1/crm/constants/").json();
    long long source = constants["CLIENT_ATTRACTION_METHOD"][1]["id"];
    long long tick = constants["CLIENT_TICKS"][1]["id"];
    std::vector<long long> made;
    const char* names[] = {"Арман", "Бахыт", "Вера", "Галым", "Дина"};
    // Five clients are made so that each filter gives its own count. Indices 3 and 4 are
    // companies, so type=1 gives 2 and type=0 gives 3. Even indices 0, 2 and 4 get the attraction,
    // giving 3. Only index 1 has the rating, and only index 2 has an IIN.
    for (int i = 0; i < 5; ++i) {
        json body = person(names[i], phone(i), "", i == 2 ? "950202300111" : "");
        if (i >= 3) body["type"] = 1;
        if (i % 2 == 0) body["attraction"] = source;
        if (i == 1) body["ticks"] = {tick};
        made.push_back(createClient(s, body)["id"]);
    }
    auto count = [&](const std::string& filter) {
        auto r = s.get("/v1/crm/clients/?" + recent() + "&" + filter);
        EXPECT_EQ(r.status, 200) << filter << " " << r.body;
        return r.json()["count"].get<long long>();
    };
    EXPECT_EQ(count("type=1"), 2);
    EXPECT_EQ(count("type=0"), 3);
    EXPECT_EQ(count("attraction=" + std::to_string(source)), 3);
    EXPECT_EQ(count("ticks=" + std::to_string(tick)), 1);
    EXPECT_EQ(count("ticks="), 5);  // an empty rating is no filter
    EXPECT_EQ(count("individual_passport__iin=950202300111"), 1);
    EXPECT_EQ(count("name=" + q("вЕрА")), 1);  // the duplicate check of the form
    // Bad filter values are refused with a 400 rather than ignored: a non-numeric rating and an
    // ordering on a field outside the allowed set.
    EXPECT_EQ(s.get("/v1/crm/clients/?ticks=x").status, 400);
    EXPECT_EQ(s.get("/v1/crm/clients/?ordering=password").status, 400);

    // Sorting by name descending, two per page, over five clients gives pages of 2, 2 and 1. Дина
    // leads page 1, Арман is alone on page 3 with no next link, and page 4 does not exist, so it
    // is a 404.
    auto first = s.get("/v1/crm/clients/?" + recent() + "&ordering=-name&page=1&pageSize=2").json();
    EXPECT_EQ(first["count"], 5);
    ASSERT_EQ(first["results"].size(), 2u);
    EXPECT_EQ(first["results"][0]["name"], "Дина");
    EXPECT_FALSE(first["next"].is_null());
    auto third = s.get("/v1/crm/clients/?" + recent() + "&ordering=-name&page=3&pageSize=2").json();
    EXPECT_EQ(third["results"][0]["name"], "Арман");
    EXPECT_TRUE(third["next"].is_null());
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent() + "&page=4&pageSize=2").status, 404);

    // Statistics take the same filters as the list. With type=0 the three individuals are counted,
    // and the other figures stay at zero because none of them has orders.
    auto stats = s.get("/v1/crm/clients/general/?" + recent() + "&type=0").json();
    EXPECT_EQ(stats["count"], 3);
    EXPECT_EQ(stats["multiple"], 0);
    EXPECT_EQ(stats["overdue_amount"], "0.00");
    // The whole demo tenant has a few dozen clients, companies among them.
    EXPECT_GE(s.get("/v1/crm/clients/general/").json()["count"], 30);
    EXPECT_GE(s.get("/v1/crm/clients/?type=1").json()["count"], 4);
}

TEST(Clients, AnotherTenantSeesNoneOfThem) {
    // Two separate demo sessions act as two tenants; everything b tries below concerns the client
    // that a created.
    auto a = Session::demo();
    auto b = Session::demo();
    auto c = createClient(a, person("Эльмира Досмухамбетова", phone(1), "079988776", "850707400555"));
    const std::string path = clientPath(c["id"]);
    // Each way of finding the client (name, part of the phone, document number, IIN) is tried on
    // both the list and the export of the other tenant.
    for (const std::string search : {"Досмухамбетова", "1000001", "079988776", "850707400555"}) {
        EXPECT_EQ(b.get("/v1/crm/clients/?" + recent() + "&search=" + q(search)).json()["count"], 0) << search;
        EXPECT_EQ(b.get("/v1/crm/clients/export/?" + recent() + "&search=" + q(search)).json().size(), 0u) << search;
    }
    EXPECT_EQ(b.get("/v1/crm/clients/?individual_passport__iin=850707400555").json()["count"], 0);
    EXPECT_EQ(b.get("/v1/crm/clients/?name=" + q("Эльмира Досмухамбетова")).json()["count"], 0);
    EXPECT_EQ(b.get("/v1/crm/clients/general/?search=" + q("Досмухамбетова")).json()["count"], 0);
    auto exported = b.get("/v1/crm/clients/export/?format=csv").body;
    EXPECT_EQ(exported.find("Досмухамбетова"), std::string::npos);
    // From the other tenant, reading, changing and deleting by id are all 404. PATCH alone needs a
    // body.
    for (const char* method : {"GET", "PATCH", "DELETE"})
        EXPECT_EQ(b.send(method, path, method == std::string("PATCH") ? R"({"name": "x"})" : "", -1).status, 404) << method;
    // Nested resources behave the same for both reads and creates. The body carries fields for
    // both the passport and the bonus endpoints.
    for (const std::string sub : {"passport/individual/", "passport/legal/", "bonuses/"}) {
        EXPECT_EQ(b.get(path + sub).status, 404) << sub;
        EXPECT_EQ(b.post(path + sub, {{"amount", "100"}, {"document_number", "1"}}).status, 404) << sub;
    }
    // Someone else's tenant cannot be named either.
    EXPECT_EQ(b.get(path, a.tenantId).status, 403);
    // Phones and documents are unique per tenant only.
    EXPECT_EQ(b.post("/v1/crm/clients/", person("Эльмира Д.", phone(1), "079988776")).status, 201);
    // The other tenant reused the phone and the document number, yet the first tenant's record
    // keeps its name.
    EXPECT_EQ(a.get(path).json()["name"], "Эльмира Досмухамбетова");
}

TEST(Clients, BadInputGivesFieldErrorsAndSavesNothing) {
    auto s = Session::demo();
    long long tick = s.get("/v1/crm/constants/").json()["CLIENT_TICKS"][0]["id"];
    struct Case {
        json body;
        std::string field;
    };
    // Takes the body by value, so every case starts from an untouched copy of good.
    auto with = [](json body, const json& change) {
        body.update(change);
        return body;
    };
    // A valid body; each case breaks one thing so that the error must land under the named field.
    const json good = person("Кайрат Нуртасов", phone(9), "033344455");
    const Case cases[] = {
        {with(good, {{"phone", "+7 776 12"}}), "phone"},
        {with(good, {{"phone", "+7 123 456 78 90"}}), "phone"},
        {with(good, {{"phone", "телефон"}}), "phone"},
        {with(good, {{"phone", ""}}), "phone"},
        {json{{"name", "Без телефона"}}, "phone"},
        {json{{"phone", phone(10)}}, "name"},
        {with(good, {{"name", "   "}}), "name"},
        {with(good, {{"email", "not-an-address"}}), "email"},
        {with(good, {{"type", 5}}), "type"},
        {with(good, {{"attraction", tick}}), "attraction"},
        {with(good, {{"ticks", {999999}}}), "ticks"},
        {with(good, {{"individual", {{"iin", "12345678901a"}}}}), "iin"},
        {with(good, {{"individual", {{"iin", "12345"}}}}), "iin"},
        {with(good, {{"individual", {{"birth_date", "31.02.1990"}}}}), "birth_date"},
        {with(good, {{"legal", {{"bik", "TOOLONGBIK"}}}}), "bik"},
    };
    // Each refusal is a 400 whose offending field maps to an array of messages.
    for (const auto& k : cases) {
        auto r = s.post("/v1/crm/clients/", k.body);
        EXPECT_EQ(r.status, 400) << k.body.dump();
        EXPECT_TRUE(r.json().contains(k.field) && r.json()[k.field].is_array()) << k.field << ": " << r.body;
    }
    // None of the refused bodies saved anything, though many carried the good document number.
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent()).json()["count"], 0);
    EXPECT_EQ(s.get("/v1/crm/clients/?search=033344455").json()["count"], 0);

    // A bad change leaves the record as it was.
    long long id = createClient(s, good)["id"];
    // A change with one good field and one bad field is refused as a whole, so the old name stays.
    auto r = s.patch(clientPath(id), {{"name", "Новое имя"}, {"phone", "+7 776 12"}});
    EXPECT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("phone"));
    auto kept = s.get(clientPath(id)).json();
    EXPECT_EQ(kept["name"], "Кайрат Нуртасов");
    EXPECT_EQ(kept["phone"], phone(9));
    // An impossible month in a passport date is refused as well.
    EXPECT_EQ(s.post(clientPath(id) + "passport/individual/", {{"issue_date_end", "2030-13-01"}}).status, 400);
}

TEST(Clients, DuplicatePhoneOrDocumentNumberIsAFieldError) {
    auto s = Session::demo();
    long long first = createClient(s, person("Асем Кадырова", phone(20), "045566778", "920303400321"))["id"];
    // The same phone in another form.
    auto r = s.post("/v1/crm/clients/", person("Другой клиент", "8 776 100 00 20"));
    ASSERT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("phone")) << r.body;
    // Reusing the document number with a fresh phone is refused under document_number.
    r = s.post("/v1/crm/clients/", person("Другой клиент", phone(21), "045566778"));
    ASSERT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("document_number")) << r.body;
    EXPECT_EQ(s.get("/v1/crm/clients/?" + recent()).json()["count"], 1);

    // The same name or IIN is only a hint for the form (the list filters find them).
    long long second = createClient(s, person("Асем Кадырова", phone(22), "", "920303400321"))["id"];
    // The IIN is not unique, so the filter finds both clients.
    EXPECT_EQ(s.get("/v1/crm/clients/?individual_passport__iin=920303400321").json()["count"], 2);

    // The uniqueness rules hold on change as on create, for the client's phone and for the
    // passport's document number alike.
    r = s.patch(clientPath(second), {{"phone", phone(20)}});
    EXPECT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("phone"));
    r = s.patch(clientPath(second) + "passport/individual/", {{"document_number", "045566778"}});
    EXPECT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("document_number"));
    // A client keeps its own phone and number when saved again.
    EXPECT_EQ(s.patch(clientPath(first), person("Асем Кадырова", phone(20), "045566778")).status, 200);

    // An archived client frees its phone; it cannot come back while another holds it.
    EXPECT_EQ(s.del(clientPath(first)).status, 204);
    // The new client takes the archived one's phone, so restoring the first one collides under
    // phone.
    long long third = createClient(s, person("Асем К.", phone(20)))["id"];
    EXPECT_GT(third, 0);
    r = s.patch(clientPath(first), {{"deleted", false}});
    EXPECT_EQ(r.status, 400);
    EXPECT_TRUE(r.json().contains("phone")) << r.body;
}

TEST(Clients, ViewingAndExportingNeedTheViewPermission) {
    auto owner = Session::demo();
    // The name starts with an equals sign, so the CSV export has to write it as text.
    json body = person("=HYPERLINK(\"http://x\")", phone(30));
    long long id = createClient(owner, body)["id"];
    // A courier is refused every client list, export, card, passport and create.
    auto courier = member(owner, "courier");
    for (const std::string& path : std::vector<std::string>{"/v1/crm/clients/export/", "/v1/crm/clients/export/?format=csv",
                                                            "/v1/crm/clients/", "/v1/crm/clients/general/", clientPath(id),
                                                            clientPath(id) + "passport/individual/"})
        EXPECT_EQ(courier.get(path).status, 403) << path;
    EXPECT_EQ(courier.post("/v1/crm/clients/", person("Курьер", phone(31))).status, 403);

    // A cashier may export but not delete.
    auto cashier = member(owner, "cashier");
    auto rows = cashier.get("/v1/crm/clients/export/?" + recent());
    ASSERT_EQ(rows.status, 200) << rows.body;
    EXPECT_EQ(ids(rows.json()), std::set<long long>{id});
    EXPECT_EQ(cashier.del(clientPath(id)).status, 403);

    auto csv = owner.get("/v1/crm/clients/export/?format=csv&" + recent());
    ASSERT_EQ(csv.status, 200) << csv.body;
    // The CSV has a text/csv content type and starts with a fixed byte prefix followed by the
    // header row beginning with ID.
    EXPECT_EQ(csv.header("content-type").rfind("text/csv", 0), 0u);
    EXPECT_EQ(csv.body.rfind("\xEF\xBB\xBF" "ID,", 0), 0u);
    // A name that reads as a formula is written as text, quoted for its quotes.
    EXPECT_NE(csv.body.find("\"'=HYPERLINK(\"\"http://x\"\")\""), std::string::npos) << csv.body;
    EXPECT_NE(csv.body.find(phone(30)), std::string::npos);
    // The whole demo tenant, past the list's page limit of the engine.
    EXPECT_GE(owner.get("/v1/crm/clients/export/").json().size(), 30u);
}
