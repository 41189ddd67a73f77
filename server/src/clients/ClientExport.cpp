/*
 * Builds the client export: every client the request's list filters select, fetched page by page
 * through the resource engine, enriched, then sent as JSON or as a CSV download. The CSV path
 * looks up rating and attraction-source names once, turns stored moments into service-zone local
 * times and passes every cell through formula guarding and quoting.
 */
#include "clients/ClientExport.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "clients/ClientResource.h"
#include "common/Time.h"
#include "db/Connection.h"
#include "resources/ResourceEngine.h"

namespace tovu::clients {

using http::Request;
using http::Response;
using Json = nlohmann::json;

namespace {

constexpr int kPageSize = 1000;

// Copies the request with its own paging: pageSize and page are appended last, so the loop can set
// the page through query.back(). With 2500 matching clients it asks for pages 1, 2 and 3 and stops
// when "next" is null.
Json allMatching(Request& req, const resources::ResourceEngine& engine) {
    Request paging = req;
    std::erase_if(paging.query, [](const auto& kv) { return kv.first == "page" || kv.first == "pageSize" ||
                                                            kv.first == "page_size"; });
    paging.query.emplace_back("pageSize", std::to_string(kPageSize));
    paging.query.emplace_back("page", "1");
    Json all = Json::array();
    for (int page = 1;; ++page) {
        paging.query.back().second = std::to_string(page);
        Json answer = engine.list(paging, ClientResource::decl());
        for (auto& r : answer["results"]) all.push_back(std::move(r));
        if (answer["next"].is_null()) break;
    }
    // Enrichment runs once over the whole collected list rather than per page.
    ClientResource::enrich(req.conn(), req.caller.tenantId, all);
    return all;
}

// Guards against spreadsheet formulas, then quotes what needs quoting.
std::string cell(const std::string& text) {
    std::string s = text;
    // A cell starting with =, +, -, @, tab or CR is prefixed with an apostrophe unless the whole
    // text is a finite number: "-12.5" stays as it is, "=SUM(A1)" becomes "'=SUM(A1)".
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' || s[0] == '\r')) {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (*end != '\0' || !std::isfinite(v)) s = "'" + s;
    }
    // Cells holding a quote, comma or line break are wrapped in quotes with inner quotes doubled,
    // so a"b becomes "a""b".
    if (s.find_first_of("\",\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A stored moment as the local "YYYY-MM-DD HH:MM".
std::string localTime(const Json& v) {
    if (!v.is_string()) return "";
    std::tm tm{};
    // Reads only the date, hour and minute; text that does not match comes back unchanged, and a
    // non-string gives an empty cell.
    if (std::sscanf(v.get<std::string>().c_str(), "%4d-%2d-%2dT%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min) != 5)
        return v.get<std::string>();
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // serviceZoneOffset is in minutes: an offset of 300 turns "YYYY-MM-DDT10:30" into 15:30 of
    // that day.
    std::time_t t = timegm(&tm) + serviceZoneOffset() * 60;
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

std::string csv(Request& req, const Json& clients) {
    // Any language other than "en" gets the Russian headers and type names.
    const bool ru = req.language != "en";
    std::map<long long, std::string> names;  // ratings and attraction sources
    for (auto& r : req.conn()
                       .query("SELECT id, name FROM constant_items WHERE tenant_id = ? AND kind IN "
                              "('CLIENT_TICKS', 'CLIENT_ATTRACTION_METHOD')",
                              {req.caller.tenantId})
                       .rows)
        names[db::asInt(r[0])] = db::asText(r[1]);
    const char* header = ru ? "ID,ФИО,Тип,Телефон,Дата добавления,Рейтинг,Бонусы,Дата последней аренды,"
                              "Источник привлечения,Количество заказов,Сумма заказов"
                            : "ID,Full name,Type,Phone,Date added,Rating,Bonuses,Last rental date,"
                              "Attraction source,Order count,Order total";
    std::string out = "\xEF\xBB\xBF" + std::string(header) + "\n";
    for (const auto& c : clients) {
        std::string ticks;
        // operator[] on the name map yields an empty name for an id with no constant_items row.
        for (const auto& t : c["ticks"]) ticks += (ticks.empty() ? "" : ", ") + names[t["tick"].get<long long>()];
        const bool legal = c["type"] == 1;
        std::vector<std::string> row = {
            std::to_string(c["id"].get<long long>()),
            c["name"].get<std::string>(),
            legal ? (ru ? "Юридическое лицо" : "Legal entity") : (ru ? "Физическое лицо" : "Individual"),
            c["phone"].get<std::string>(),
            localTime(c["created_at"]),
            ticks,
            c["bonus"].is_null() ? "0.00" : c["bonus"]["amount"].get<std::string>(),
            localTime(c["last_rent_date"]),
            c["attraction"].is_null() ? "" : names[c["attraction"].get<long long>()],
            std::to_string(c["orders_count"].get<long long>()),
            c["orders_amount"].get<std::string>()};
        std::string line;
        for (const auto& v : row) line += (line.empty() ? "" : ",") + cell(v);
        out += line + "\n";
    }
    return out;
}

}  // namespace

Response ClientExport::run(Request& req, const resources::ResourceEngine& engine) {
    // Personal data leaves the service here: the right to view clients is checked
    // by the service itself, whatever the page shows.
    resources::requirePermission(req, "view_client");
    Json clients = allMatching(req, engine);
    const auto* format = req.queryValue("format");
    if (!format || *format != "csv") return Response::json(clients);
    Response r;
    r.body = csv(req, clients);
    r.contentType = "text/csv; charset=utf-8";
    r.headers.emplace_back("Content-Disposition", "attachment; filename=\"clients.csv\"");
    return r;
}

}  // namespace tovu::clients
