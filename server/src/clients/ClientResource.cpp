/*
 * Declares the clients resource for the generic resource engine and supplies its hooks. List
 * conditions add the archive, search, rating, IIN and name filters. Validation normalises and
 * checks written values, and presentation reshapes computed figures. Values bound for other tables
 * (ratings, passport, company details) are checked here and left under the ClientResource keys for
 * the writer to save. The declaration is built once and shared by every request, while enrich adds
 * each client's rating relations to records already read.
 */
#include "clients/ClientResource.h"


#include "clients/ClientDocuments.h"
#include "clients/PhoneNumbers.h"
#include "common/InputChecks.h"
#include "common/Text.h"
#include "db/Connection.h"
#include "resources/ListQuery.h"

namespace tovu::clients {

using http::ApiError;
using http::FieldErrors;
using http::Request;
using http::Text;
using resources::ExtraConditions;
using resources::Field;
using resources::FieldType;
using resources::ResourceDecl;

namespace {


// Picks the case-folding SQL function by dialect: lower on Postgres, ulower otherwise. The name
// filter also lowers its value with toLowerUtf8, so both sides compare in the same case.
std::string lowerFn(db::Dialect d) { return d == db::Dialect::Postgres ? "lower" : "ulower"; }

// "3 04:05:06" for three days and a bit; "04:05:06" under a day.
std::string duration(long long seconds) {
    // Negative input is clamped, so it prints as 00:00:00. Example: 273906 s gives days 3 and rest
    // 14706, that is 4 h, 5 min and 6 s, printed as 3 04:05:06.
    if (seconds < 0) seconds = 0;
    char buf[64];
    long long days = seconds / 86400, rest = seconds % 86400;
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld %02lld:%02lld:%02lld", days, rest / 3600, rest % 3600 / 60, rest % 60);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", rest / 3600, rest % 3600 / 60, rest % 60);
    return buf;
}

// The searched values of a client, served by an index (see the search migration).
const resources::SearchIndex& searchIndex() {
    using C = resources::SearchIndex::Column;
    // Built once on first use. Each source names a table, the column linking it to the client, and
    // the columns fed into clients_search; the third member of a column is true only for phone,
    // IIN and BIN.
    static const resources::SearchIndex index{
        .ftsTable = "clients_search",
        .sources = {{"clients", "id", {C{"name", "name"}, C{"email", "email"}, C{"phone", "phone", true}}},
                    {"client_individual_passports", "client_id",
                     {C{"document_number", "document_number"}, C{"iin", "iin", true}}},
                    {"client_legal_details", "client_id", {C{"bin", "bin", true}}}}};
    return index;
}

// Adds nothing when the search parameter is absent or blank. Text made only of digits, plus,
// brackets, hyphens and spaces, with at least three digits, is searched as one number. Any other
// text is split into words.
void searchConditions(const Request& req, ExtraConditions& out) {
    const std::string* search = req.queryValue("search");
    if (!search || trim(*search).empty()) return;
    const auto dialect = req.conn().dialect();
    const long long tenantId = req.caller.tenantId;
    const std::string text = trim(*search);
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    // A phone typed in any form (spaces, brackets, a local leading 8) or the
    // last digits of one: matched on digits, as phones are stored without marks.
    if (text.find_first_not_of("0123456789+()- ") == std::string::npos && digits.size() >= 3) {
        // The digits alone are matched against phone, document number, IIN and BIN. Example: 8
        // (701) 123-45-67 gives 87011234567.
        std::string clause = resources::containsWord(searchIndex(), digits, {"phone", "document_number", "iin", "bin"},
                                                     "t.id", tenantId, dialect, out.params);
        // An 11-digit number starting with 8 is also tried in phone as the same number starting
        // with 7, so 87011234567 also finds 77011234567. Both parts are joined with OR inside one
        // bracket, so they count as a single condition.
        if (digits.size() == 11 && digits[0] == '8')
            clause += " OR " + resources::containsWord(searchIndex(), "7" + digits.substr(1), {"phone"}, "t.id",
                                                       tenantId, dialect, out.params);
        out.where.push_back("(" + clause + ")");
        return;
    }
    // Text such as "12" or "Ivan" lands here: fewer than three digits, or any other character,
    // means word search. Each word adds its own condition with no column list given.
    for (const auto& word : resources::searchWords(text))
        out.where.push_back(resources::containsWord(searchIndex(), word, {}, "t.id", tenantId, dialect, out.params));
}

// Fills the engine's extra WHERE parts and their bound parameters. Each part is pushed together
// with its parameters, in the same order as its placeholders.
void listConditions(const Request& req, ExtraConditions& out) {
    const auto dialect = req.conn().dialect();
    // Archived clients are listed only when asked for; a single record is always readable.
    if (!req.params.count("id") && !req.hasQuery("deleted")) {
        out.where.push_back("t.deleted = ?");
        out.params.push_back(false);
    }
    searchConditions(req, out);
    // The rating filter takes one rating id. Anything that is not an integer ends the request with
    // a 400 on the ticks field rather than being ignored.
    if (const auto* tick = req.queryValue("ticks"); tick && !trim(*tick).empty()) {
        long long id;
        if (!parseInt(trim(*tick), id)) throw ApiError(400, {{"ticks", {Text{"invalid_filter_value", {"ticks"}}}}});
        out.where.push_back("EXISTS (SELECT 1 FROM client_ticks ct WHERE ct.client_id = t.id AND ct.tick_id = ?)");
        out.params.push_back(id);
    }
    // Exact match on the joined passport's IIN, after trimming.
    if (const auto* iin = req.queryValue("individual_passport__iin"); iin && !trim(*iin).empty()) {
        out.where.push_back("ip.iin = ?");
        out.params.push_back(trim(*iin));
    }
    // The duplicate check of the form: the same name whatever the case.
    if (const auto* name = req.queryValue("name"); name && !trim(*name).empty()) {
        out.where.push_back(lowerFn(dialect) + "(t.name) = ?");
        out.params.push_back(toLowerUtf8(trim(*name)));
    }
}

// True only when the id names a constant of that kind that belongs to the caller's tenant and is
// not deleted. An id from another tenant or of another kind counts as invalid.
bool isConstant(db::Connection& conn, long long tenantId, const char* kind, const Json& id) {
    return !conn.query("SELECT 1 FROM constant_items WHERE id = ? AND tenant_id = ? AND kind = ? AND deleted = ?",
                       {id, tenantId, kind, false})
                .empty();
}

// Replaces the document sent under key by its parsed and checked form. The value must be a string
// holding a JSON object. A non-string, unparsable text or the text null is dropped without error.
// Other JSON, such as [1] or 5, is dropped with invalid_object on individual or legal.
void parseDocument(db::Connection& conn, long long tenantId, DocumentKind kind, const char* key, Json& values,
                   long long id, FieldErrors& errors) {
    if (!values.contains(key)) return;
    Json body = values[key].is_string() ? Json::parse(values[key].get<std::string>(), nullptr, false) : Json();
    if (!body.is_object()) {
        if (!body.is_discarded() && !body.is_null()) errors.add(kind == DocumentKind::Individual ? "individual" : "legal",
                                                                 Text{"invalid_object", {}});
        values.erase(key);
        return;
    }
    // Parsing and the duplicate check only add to errors, so the parsed document replaces the text
    // even when errors were added.
    Json doc = ClientDocuments::parse(conn, tenantId, kind, body, errors);
    ClientDocuments::checkDuplicates(conn, tenantId, kind, doc, id, errors);
    values[key] = doc;
}

// Runs on the values the engine collected from the body. It adds one error per problem, so the
// errors of every field are reported together. id is the edited client, and the unnamed flag is
// not used.
void validate(Request& req, Json& values, bool, long long id, FieldErrors& errors) {
    auto& conn = req.conn();
    const long long tenantId = req.caller.tenantId;
    if (values.contains("name") && values["name"].is_string()) values["name"] = trim(values["name"].get<std::string>());
    if (values.contains("type") && values["type"] != 0 && values["type"] != 1)
        errors.add("type", Text{"invalid_choice", {values["type"].dump()}});
    if (values.contains("phone") && values["phone"].is_string()) {
        // Phones are normalised for the tenant's country, KZ when the tenant row is missing. They
        // are stored in that form so search and the uniqueness check compare like with like.
        auto country = conn.query("SELECT country FROM tenants WHERE id = ?", {tenantId});
        auto phone = PhoneNumbers::normalise(values["phone"].get<std::string>(),
                                             country.empty() ? "KZ" : db::asText(country.scalar()));
        if (!phone) {
            errors.add("phone", Text{"invalid_phone", {}});
        } else {
            values["phone"] = *phone;
            // Another client of the tenant that is not deleted and has the same normalised phone
            // makes it taken. The client itself and deleted clients do not count.
            if (!conn.query("SELECT 1 FROM clients WHERE tenant_id = ? AND phone = ? AND id <> ? AND deleted = ?",
                            {tenantId, *phone, id, false})
                     .empty())
                errors.add("phone", Text{"phone_taken", {}});
        }
    }
    if (values.contains("email") && values["email"].is_string()) {
        std::string email = trim(values["email"].get<std::string>());
        // A blank email is stored as null, not as an empty string.
        if (email.empty()) values["email"] = nullptr;
        else if (!looksLikeEmail(email, false)) errors.add("email", Text{"invalid_email", {}});
        else values["email"] = email;
    }
    if (values.contains("attraction") && !values["attraction"].is_null() &&
        !isConstant(conn, tenantId, "CLIENT_ATTRACTION_METHOD", values["attraction"]))
        errors.add("attraction", Text{"invalid_pk", {values["attraction"].dump()}});
    // Rating ids arrive as JSON text under kTicks. Each is checked as a CLIENT_TICKS constant, and
    // the text is replaced by the parsed array for the writer.
    if (values.contains(ClientResource::kTicks)) {
        Json ids = Json::parse(values[ClientResource::kTicks].get<std::string>());
        for (const auto& tick : ids)
            if (!isConstant(conn, tenantId, "CLIENT_TICKS", tick)) errors.add("ticks", Text{"invalid_pk", {tick.dump()}});
        values[ClientResource::kTicks] = ids;
    }
    if (values.contains("sign_date") || values.contains("sign_expires") || values.contains("signed")) {
        // The agreement's dates mean nothing while it is not signed.
        if (values.contains("signed") && values["signed"] == false) values["sign_date"] = values["sign_expires"] = nullptr;
    }
    // Documents go last, and their errors join the same list as the fields above.
    parseDocument(conn, tenantId, DocumentKind::Individual, ClientResource::kIndividual, values, id, errors);
    parseDocument(conn, tenantId, DocumentKind::Legal, ClientResource::kLegal, values, id, errors);
}

// Reshapes computed columns for output: balance becomes an object holding it, and bonus becomes
// null or an object with the client's id and sum. total_time seconds become text, e.g. 90061
// becomes 1 01:01:01, and a non-integer value becomes 00:00:00.
void present(const Request&, Json& rec) {
    rec["balance"] = {{"balance", rec["balance"]}};
    // The bonus card comes with the client's first bonus transaction; it is known by the client's id.
    rec["bonus"] = rec["bonus"].is_null() ? Json(nullptr) : Json{{"id", rec["id"]}, {"amount", rec["bonus"]}};
    rec["total_time"] = duration(rec["total_time"].is_number_integer() ? rec["total_time"].get<long long>() : 0);
}

// Builds the single declaration behind decl(). Fields with a writeColumn are written to the
// clients row. The order figures and last_rent_date have none and are only read. iin, bin and
// document_number come from the one-to-one joins.
ResourceDecl makeDecl() {
    ResourceDecl s;
    s.table = "clients";
    s.from = "clients t";
    // One passport and one set of company details at most per client.
    s.toOneJoins = {{"ip", "LEFT JOIN client_individual_passports ip ON ip.client_id = t.id"},
                    {"lp", "LEFT JOIN client_legal_details lp ON lp.client_id = t.id"}};
    // Shorthand for a computed, non-nullable figure of the given type.
    auto figure = [](const char* name, FieldType type) {
        return Field{.name = name, .type = type, .nullable = false};
    };
    s.fields = {
        resources::idField(),
        {.name = "name", .writeColumn = "name", .required = true, .nullable = false, .maxLength = 255},
        {.name = "type", .type = FieldType::Integer, .writeColumn = "type", .nullable = false, .defaultValue = 0},
        {.name = "phone", .writeColumn = "phone", .required = true, .nullable = false, .maxLength = 40},
        {.name = "email", .writeColumn = "email", .maxLength = 254},
        {.name = "avatar", .type = FieldType::File, .writeColumn = "avatar", .filterable = false, .orderable = false},
        {.name = "attraction", .type = FieldType::Integer, .writeColumn = "attraction"},
        {.name = "discount", .type = FieldType::Integer, .writeColumn = "discount", .references = "discounts"},
        {.name = "ticks", .type = FieldType::IdList, .writeColumn = ClientResource::kTicks, .filterable = false,
         .orderable = false, .writeOnly = true},
        {.name = "individual", .type = FieldType::Json, .writeColumn = ClientResource::kIndividual,
         .filterable = false, .orderable = false, .writeOnly = true},
        {.name = "legal", .type = FieldType::Json, .writeColumn = ClientResource::kLegal, .filterable = false,
         .orderable = false, .writeOnly = true},
        {.name = "extra", .type = FieldType::Json, .writeColumn = "extra", .filterable = false, .orderable = false,
         .nullable = false, .defaultValue = Json::object()},
        {.name = "iin", .column = "ip.iin"},
        {.name = "bin", .column = "lp.bin"},
        {.name = "document_number", .column = "ip.document_number"},
        {.name = "signed", .type = FieldType::Bool, .writeColumn = "signed", .nullable = false},
        {.name = "sign_date", .type = FieldType::Date, .writeColumn = "sign_date"},
        {.name = "sign_expires", .type = FieldType::Date, .writeColumn = "sign_expires"},
        {.name = "deleted", .type = FieldType::Bool, .writeColumn = "deleted", .nullable = false},
        resources::createdAtField(),
        {.name = "last_rent_date", .type = FieldType::DateTime},
        figure("orders_count", FieldType::Integer),
        figure("total_time", FieldType::Integer),
        figure("orders_amount", FieldType::Decimal),
        figure("orders_paid_amount", FieldType::Decimal),
        figure("orders_debt_amount", FieldType::Decimal),
        figure("overdue_rentals_amount", FieldType::Decimal),
        figure("balance", FieldType::Decimal),
        {.name = "bonus", .type = FieldType::Decimal,
         .column = "(SELECT SUM(CAST(b.amount AS NUMERIC)) FROM client_bonus_transactions b "
                   "WHERE b.client_id = t.id)",
         .filterable = false, .nullable = false},
    };
    // Newest clients first by default.
    s.defaultOrdering = "-id";
    s.viewPerm = "view_client";
    s.writePermissions("client");
    // Deletion sets deleted instead of removing the row, which is why listConditions hides deleted
    // clients unless deleted is asked for.
    s.softDeleteColumn = "deleted";
    s.extraParams = {"search", "ticks", "individual_passport__iin", "name", "yandex",
                     "fleet_type", "fleet_work_status", "fleet_status"};
    s.conditions = listConditions;
    // When the request filters nothing, the total comes from the stored list_counts row, 0 if the
    // tenant has none. With any filter it returns nullopt.
    s.keptCount = [](const Request& req) -> std::optional<long long> {
        if (!resources::filtersNothing(req)) return std::nullopt;
        auto r = req.conn().query("SELECT count FROM list_counts WHERE tenant_id = ? AND list = 'clients'",
                                  {req.caller.tenantId});
        return r.empty() ? 0 : db::asInt(r.scalar());
    };
    s.validate = validate;
    s.present = present;
    return s;
}

}  // namespace

// Built on first call and kept for the life of the process. The static initialisation runs once,
// even when the first calls are concurrent.
const ResourceDecl& ClientResource::decl() {
    static const ResourceDecl s = makeDecl();
    return s;
}

// Gives each record a ticks array of {id, tick} objects, empty when the client has no ratings, so
// output always carries the key. Input that is empty or not an array is left as it is.
void ClientResource::enrich(db::Connection& conn, long long tenantId, Json& records) {
    if (!records.is_array() || records.empty()) return;
    std::map<long long, Json*> byId;
    for (auto& r : records) {
        r["ticks"] = Json::array();
        byId[r["id"].get<long long>()] = &r;
    }
    // In chunks, to stay under the databases' limits on statement parameters.
    constexpr size_t kChunk = 500;
    std::vector<long long> ids;
    for (auto& [id, _] : byId) ids.push_back(id);
    // Example: 1200 clients take three queries of 500, 500 and 200 ids, each also binding the
    // tenant id first.
    for (size_t start = 0; start < ids.size(); start += kChunk) {
        std::vector<Json> params{tenantId};
        std::string marks;
        for (size_t i = start; i < std::min(ids.size(), start + kChunk); ++i) {
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(ids[i]);
        }
        auto rows = conn.query("SELECT id, client_id, tick_id FROM client_ticks WHERE tenant_id = ? AND client_id IN (" +
                                   marks + ") ORDER BY id",
                               params);
        // Rows come ordered by relation id, so each client's ratings keep the order in which they
        // were added. row[1] is the client id that finds its record.
        for (auto& row : rows.rows) (*byId[db::asInt(row[1])])["ticks"].push_back({{"id", row[0]}, {"tick", row[2]}});
    }
}

}  // namespace tovu::clients
