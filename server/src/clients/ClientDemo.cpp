/*
 * Seeds a tenant with demo clients. One individual per kPeople entry gets a passport record and,
 * in some cases, ticks and bonus transactions; then one legal client per kCompanies entry gets
 * legal details. Values are derived from the shared counter n and the loop indexes, so runs repeat
 * except for created dates, which count back from the current time. Attraction sources and ticks
 * come from the tenant's constant_items and are skipped when the tenant has none.
 */
#include "clients/ClientDemo.h"

#include <string>
#include <vector>

#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::clients {

using Json = nlohmann::json;

namespace {

const char* const kPeople[] = {
    "Айгерим Нурланова",    "Ерлан Сатпаев",       "Дмитрий Ковалёв",    "Асель Жумабекова",   "Нурсултан Абенов",
    "Ольга Смирнова",       "Данияр Касымов",      "Мадина Ергалиева",   "Сергей Петренко",    "Жанар Утепова",
    "Арман Тулегенов",      "Екатерина Волкова",   "Бауыржан Омаров",    "Алия Сагинтаева",    "Тимур Есенов",
    "Наталья Ким",          "Ержан Бекмуханов",    "Динара Исмаилова",   "Алексей Морозов",    "Гульнара Ахметова",
    "Руслан Мухамеджанов",  "Айдана Серикбаева",   "Максим Федоров",     "Сауле Жаксылыкова",  "Азамат Калиев",
    "Ирина Пак",            "Санжар Нургалиев",    "Камила Абдрахманова", "Виктор Ли",          "Индира Байжанова"};

struct Company {
    const char* name;
    const char* director;
    const char* bank;
    const char* address;
};
const Company kCompanies[] = {
    {"ТОО «Алатау Медиа»", "Сейткали Ербол Маратович", "АО «Halyk Bank»", "Алматы, ул. Сатпаева, 30А"},
    {"ТОО «Степной Кадр»", "Иванов Павел Андреевич", "АО «Kaspi Bank»", "Алматы, пр. Достык, 97"},
    {"ИП «Жумагулов»", "Жумагулов Асхат Нурланович", "АО «ForteBank»", "Астана, ул. Кенесары, 40"},
    {"ТОО «Каспий Ивент»", "Ахмедова Лейла Руслановна", "АО «Банк ЦентрКредит»", "Актау, 14-й мкр., 52"},
    {"ТОО «Северный Свет Продакшн»", "Кузнецов Игорь Олегович", "АО «Jusan Bank»", "Астана, пр. Мангилик Ел, 55"},
    {"ИП «Тасмагамбетова»", "Тасмагамбетова Гаухар Ерлановна", "АО «Halyk Bank»", "Шымкент, ул. Байтурсынова, 12"}};

const char* const kOperators[] = {"701", "702", "705", "707", "708", "747", "771", "775", "777", "778"};

// Left-pads with zeros to width and keeps longer numbers whole, so digits(7, 2) is "07" and
// digits(123, 2) is "123".
std::string digits(long long value, int width) {
    std::string s = std::to_string(value);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

}  // namespace

void ClientDemo::seed(db::Connection& conn, long long tenantId) {
    std::vector<long long> sources, ticks;
    // Both kinds arrive in one query and are split by kind; sort_order then id decides which tick
    // is ticks[0].
    for (auto& r : conn.query("SELECT id, kind FROM constant_items WHERE tenant_id = ? AND kind IN "
                              "('CLIENT_ATTRACTION_METHOD', 'CLIENT_TICKS') ORDER BY sort_order, id",
                              {tenantId})
                       .rows)
        (db::asText(r[1]) == "CLIENT_TICKS" ? ticks : sources).push_back(db::asInt(r[0]));
    const long long now = nowSeconds();
    int n = 0;
    auto insertClient = [&](const std::string& name, int type, const std::string& email) {
        // Phones cycle the ten operator prefixes and step the rest by 1373, so n=2 uses prefix
        // index 2 and 5102746.
        std::string phone = "+7" + std::string(kOperators[n % 10]) + std::to_string(5100000 + n * 1373);
        // Every fourth client, n = 3, 7, 11 and so on, has no attraction; the others cycle through
        // the sources.
        Json attraction = sources.empty() || n % 4 == 3 ? Json(nullptr) : Json(sources[n % sources.size()]);
        // Created dates step forward five days per client from 200 days ago, each offset by n*3671
        // seconds.
        std::string created = isoFromSeconds(now - (200 - n * 5) * 86400LL - n * 3671);
        long long id = db::asInt(conn.query("INSERT INTO clients (tenant_id, name, type, phone, email, attraction, "
                                            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                                            {tenantId, name, type, phone, email.empty() ? Json(nullptr) : Json(email),
                                             attraction, created})
                                     .scalar());
        // n runs across both loops, so company clients continue every sequence.
        ++n;
        return id;
    };
    int i = 0;
    for (const char* person : kPeople) {
        // Every third person gets an email, numbered from 1.
        long long id = insertClient(person, 0, i % 3 == 0 ? "client" + std::to_string(i + 1) + "@mail.kz" : "");
        // For example, i=2 gives year 1979, month 3 and day 11.
        const int year = 1965 + (i * 7) % 38, month = 1 + i % 12, day = 1 + (i * 5) % 28;
        std::string birth = std::to_string(year) + "-" + digits(month, 2) + "-" + digits(day, 2);
        // IIN: birth date (YYMMDD), century-and-sex digit, then a serial.
        std::string iin = digits(year % 100, 2) + digits(month, 2) + digits(day, 2) + (i % 2 ? "3" : "4") +
                          digits(10000 + i * 37, 5);
        conn.query("INSERT INTO client_individual_passports (tenant_id, client_id, iin, birth_date, document_number, "
                   "issuer_manual, issue_date, issue_date_end) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {tenantId, id, iin, birth, digits(40000000 + i * 104729, 9), "МВД РК",
                    std::to_string(2016 + i % 8) + "-0" + std::to_string(1 + i % 9) + "-15",
                    std::to_string(2026 + i % 8) + "-0" + std::to_string(1 + i % 9) + "-14"});
        // Every fifth person gets the first tick, and person 7 also gets the second when the
        // tenant has two.
        if (!ticks.empty() && i % 5 == 0) conn.query("INSERT INTO client_ticks (tenant_id, client_id, tick_id) VALUES (?, ?, ?)",
                                                     {tenantId, id, ticks[0]});
        if (ticks.size() > 1 && i == 7) conn.query("INSERT INTO client_ticks (tenant_id, client_id, tick_id) VALUES (?, ?, ?)",
                                                   {tenantId, id, ticks[1]});
        // For i = 1, 7, 13 and so on, a credit of 1000 + 250*i and a -500 debit are inserted with
        // types 1 and 0, the same sign rule the bonus validate hook applies. For i=1 the credit is
        // "1250.00".
        if (i % 6 == 1) {
            conn.query("INSERT INTO client_bonus_transactions (tenant_id, client_id, amount, type) VALUES (?, ?, ?, 1)",
                       {tenantId, id, std::to_string(1000 + i * 250) + ".00"});
            conn.query("INSERT INTO client_bonus_transactions (tenant_id, client_id, amount, type) VALUES (?, ?, ?, 0)",
                       {tenantId, id, "-500.00"});
        }
        ++i;
    }
    int c = 0;
    for (const auto& company : kCompanies) {
        // Company clients are type 1, while the individuals above are 0.
        long long id = insertClient(company.name, 1, "office" + std::to_string(c + 1) + "@company.kz");
        // BIN and IBAN are built from fixed bases stepped per company.
        conn.query("INSERT INTO client_legal_details (tenant_id, client_id, bin, address, director, iban, bank, bik) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {tenantId, id, "1" + digits(50340000000LL + c * 1234567LL, 11), company.address, company.director,
                    "KZ" + digits(86601000000000000LL + c * 98765LL, 18), company.bank,
                    c % 2 ? "CASPKZKA" : "HSBKKZKX"});
        // Every other company, starting with the first, gets the first tick.
        if (!ticks.empty() && c % 2 == 0)
            conn.query("INSERT INTO client_ticks (tenant_id, client_id, tick_id) VALUES (?, ?, ?)", {tenantId, id, ticks[0]});
        ++c;
    }
}

}  // namespace tovu::clients
