/*
 * Seeds a tenant with a demo catalogue: categories, one product group per entry of products() with
 * its tariffs and units, then one order with one line for each entry of kBookings. Category ids,
 * the tenant's time periods by name and its rental points are read or created first. The product
 * loop records each product's group id, its unit ids and its day tariff, so the booking loop can
 * address them by product and unit index. Booking times are whole days counted from 10:00 of the
 * current day in the service zone, so the bookings fall in the past, present and future whenever
 * seeding runs.
 */
#include "catalog/CatalogDemo.h"

#include <cstdio>

#include "common/Time.h"
#include "db/Connection.h"

namespace tovu::catalog {

using Json = nlohmann::json;

namespace {

// A tariff of a demo product: the name of a time period of the tenant, looked up in time_periods,
// and a price in whole amounts that money() writes out.
struct DemoTariff {
    const char* period;  // time period name
    int price;
};

struct DemoProduct {
    const char* category;
    const char* name;
    const char* article;
    int units;
    int buyPrice;
    std::vector<DemoTariff> tariffs;
    // Set only for vehicles: a brand gives each unit a plate number, car data and extra fields,
    // and the group and units a lifetime of 60 instead of 36.
    const char* brand = nullptr;  // vehicles
    const char* model = nullptr;
};

// One booking: an order of `status` for a unit of product `product`, from
// `fromDay` (days from today, at 10:00) for `days` days.
struct DemoBooking {
    // product indexes products() and unit indexes that product's units, so unit must stay below
    // the product's units count: {7, 3, ...} is the fourth Godox.
    int product;
    int unit;
    int status;
    int fromDay;
    int days;
};

const char* const kCategories[] = {"Камеры", "Объективы", "Свет", "Автомобили"};

const std::vector<DemoProduct>& products() {
    static const std::vector<DemoProduct> list = {
        {"Камеры", "Sony A7 III", "CAM-A7", 4, 780000, {{"Сутки", 12000}, {"Неделя", 60000}}},
        {"Камеры", "Canon EOS R5", "CAM-R5", 3, 1650000, {{"Сутки", 20000}, {"Неделя", 100000}}},
        {"Камеры", "Blackmagic Pocket 6K", "CAM-BM6K", 2, 950000, {{"Сутки", 15000}, {"Неделя", 75000}}},
        {"Объективы", "Sony FE 24-70mm f/2.8 GM", "LNS-2470", 3, 820000, {{"Сутки", 8000}, {"Неделя", 40000}}},
        {"Объективы", "Canon RF 50mm f/1.2", "LNS-RF50", 2, 870000, {{"Сутки", 9000}, {"Неделя", 45000}}},
        {"Объективы", "Sigma 35mm f/1.4 Art", "LNS-S35", 2, 310000, {{"Сутки", 5000}, {"Неделя", 25000}}},
        {"Свет", "Aputure 300d II", "LGT-300D", 4, 420000, {{"Час", 1500}, {"Сутки", 7000}, {"Неделя", 35000}}},
        {"Свет", "Godox SL60W", "LGT-SL60", 4, 65000, {{"Сутки", 3000}, {"Неделя", 15000}}},
        {"Свет", "Nanlite PavoTube II 15C", "LGT-PT15", 6, 90000, {{"Сутки", 2500}, {"Неделя", 12000}}},
        {"Автомобили", "Toyota Camry 70", "CAR-CAM", 2, 14500000, {{"Сутки", 30000}, {"Неделя", 180000}, {"Месяц", 600000}},
         "Toyota", "Camry"},
        {"Автомобили", "Hyundai Tucson", "CAR-TUC", 1, 16000000, {{"Сутки", 35000}, {"Неделя", 210000}, {"Месяц", 700000}},
         "Hyundai", "Tucson"},
        {"Автомобили", "Kia Rio", "CAR-RIO", 2, 8500000, {{"Сутки", 18000}, {"Неделя", 110000}, {"Месяц", 380000}},
         "Kia", "Rio"},
    };
    return list;
}

// The indexes are used directly on units, so each must stay in range. Example: {0, 0, 2, -2, 4} is
// the first Sony A7 III unit, booked from two days ago at 10:00 for four days with status 2.
const DemoBooking kBookings[] = {
    {0, 0, 4, -12, 3}, {0, 0, 2, -2, 4},  {0, 1, 1, 2, 3},   {0, 2, 4, -7, 2},  {0, 2, 1, 5, 2},
    {1, 0, 2, -1, 3},  {1, 1, 1, 1, 2},   {1, 1, 0, 8, 2},   {1, 2, 4, -10, 5}, {2, 0, 1, 3, 7},
    {3, 0, 2, -2, 4},  {3, 1, 4, -9, 2},  {3, 1, 1, 4, 3},   {4, 0, 1, 0, 2},   {5, 1, 2, -3, 6},
    {6, 0, 2, -1, 2},  {6, 1, 2, -1, 2},  {6, 2, 1, 6, 1},   {7, 0, 4, -6, 1},  {7, 3, 3, 2, 2},
    {8, 0, 1, 1, 1},   {8, 1, 1, 1, 1},   {8, 2, 1, 1, 1},   {9, 0, 2, -8, 30}, {9, 1, 1, 3, 7},
    {10, 0, 4, -14, 7}, {10, 0, 1, 2, 10}, {11, 0, 2, -4, 5}, {11, 1, 5, -9, 5}, {11, 1, 1, 9, 4},
};

// Whole amounts get two zero decimals: 12000 gives "12000.00".
std::string money(long long amount) { return std::to_string(amount) + ".00"; }

}  // namespace

void CatalogDemo::seed(db::Connection& conn, long long tenantId, long long ownerId) {
    std::map<std::string, long long> categories, periods;
    // Pre-incremented from 1, so the demo categories get sort orders 2 to 5 and follow a category
    // of order 1, such as the one seedTenant inserts.
    int order = 1;
    for (const char* name : kCategories)
        categories[name] = db::asInt(conn.query("INSERT INTO inventory_categories (tenant_id, name, sort_order) "
                                                "VALUES (?, ?, ?) RETURNING id",
                                                {tenantId, name, ++order})
                                         .scalar());
    for (auto& r : conn.query("SELECT name, id FROM time_periods WHERE tenant_id = ?", {tenantId}).rows)
        periods[db::asText(r[0])] = db::asInt(r[1]);
    std::vector<long long> points;
    for (auto& r : conn.query("SELECT id FROM rental_points WHERE tenant_id = ? ORDER BY id", {tenantId}).rows)
        points.push_back(db::asInt(r[0]));
    // This is the first condition flagged disable, by id. When the tenant has none it is empty,
    // and no unit is put into repair.
    auto repair = conn.query("SELECT id FROM inventory_states WHERE tenant_id = ? AND disable ORDER BY id LIMIT 1", {tenantId});

    // unit ids and the first day tariff of each product
    std::vector<std::vector<long long>> units;
    std::vector<long long> groups;
    std::vector<std::pair<long long, int>> dayTariff;
    for (size_t p = 0; p < products().size(); ++p) {
        const auto& d = products()[p];
        long long group = db::asInt(
            conn.query("INSERT INTO inventory_groups (tenant_id, name, type, category_id, unique_id, lifetime, comment) "
                       "VALUES (?, ?, 0, ?, ?, ?, ?) RETURNING id",
                       {tenantId, d.name, categories[d.category], d.article, d.brand ? 60 : 36, ""})
                .scalar());
        groups.push_back(group);
        int position = 0;
        // The (0, 0) placeholder is replaced by the id and price of the tariff whose period is the
        // day period. A product without one would book with tariff id 0 and price 0.
        dayTariff.emplace_back(0, 0);
        for (const auto& t : d.tariffs) {
            long long id = db::asInt(conn.query("INSERT INTO tariffs (tenant_id, name, price, time_period_id, inventory_group_id, "
                                                "sort_order) VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
                                                {tenantId, t.period, money(t.price), periods[t.period], group, ++position})
                                         .scalar());
            if (std::string(t.period) == "Сутки") dayTariff.back() = {id, t.price};
        }
        units.emplace_back();
        for (int u = 0; u < d.units; ++u) {
            char article[64];
            // The product article plus a three-digit unit number: "CAR-CAM" with u = 0 gives
            // "CAR-CAM-001".
            std::snprintf(article, sizeof article, "%s-%03d", d.article, u + 1);
            Json car = nullptr, plate = nullptr;
            Json extra = Json::object();
            if (d.brand) {
                char number[32];
                // The plate is built from the product and unit index: p = 9, u = 0 gives 163 and
                // "AAC", so "163AAC02". Odd units take "ABK".
                std::snprintf(number, sizeof number, "%03d%s02", 100 + static_cast<int>(p) * 7 + u, u % 2 ? "ABK" : "AAC");
                plate = number;
                car = {{"type", "CAR"}, {"brand", d.brand}, {"model", d.model}, {"number", number}, {"tech_passport", "KZ" + std::to_string(10000000 + p * 10 + u)}};
                extra = {{"color", u % 2 ? "белый" : "чёрный"}, {"made", 2021 + u}, {"total_distance", 18000 + 9000 * u}};
            }
            // The last Nanlite waits for repair: out of rental by its condition.
            Json state = (p == 8 && u == d.units - 1 && !repair.empty()) ? repair.scalar() : Json(nullptr);
            // Units go to the rental points in turn (unit u to point u modulo their count). extra
            // and car are stored as serialized JSON text, and car is null for non-vehicles.
            units.back().push_back(db::asInt(
                conn.query("INSERT INTO inventories (tenant_id, name, group_id, unique_id, rental_point_id, category_id, "
                           "buy_price, buy_date, stock_price, lifetime, extra, car, car_number, state_id) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                           {tenantId, d.name, group, article, points[u % points.size()], categories[d.category],
                            money(d.buyPrice), "2025-03-01", money(d.buyPrice), d.brand ? 60 : 36, extra.dump(),
                            car.is_null() ? Json(nullptr) : Json(car.dump()), plate, state})
                    .scalar()));
        }
    }

    // Bookings around today, at 10:00 in the service's zone.
    const long long today = nowSeconds() - (nowSeconds() + serviceZoneOffset() * 60LL) % 86400;
    for (const auto& b : kBookings) {
        long long unit = units[b.product][b.unit];
        // today is today's midnight in the service zone: with a zero offset and now = 86400 *
        // 20000 + 5000, the 5000 seconds past midnight are taken off. Each start is then today
        // plus fromDay days plus 10 hours.
        long long start = today + b.fromDay * 86400LL + 10 * 3600;
        long long end = start + b.days * 86400LL;
        // Statuses 2, 4 and 5 get an actual start equal to the planned start. Status 4 also gets
        // an actual end at the planned end, and status 5 a debt of the full price.
        bool started = b.status == 2 || b.status == 4 || b.status == 5;
        // The day tariff times the days: {0, 0, 2, -2, 4} costs 12000 * 4 = 48000. That one sum is
        // the price, the inventory price and the discounted price.
        long long price = static_cast<long long>(dayTariff[b.product].second) * b.days;
        Json factStart = started ? Json(isoFromSeconds(start)) : Json(nullptr);
        Json factEnd = b.status == 4 ? Json(isoFromSeconds(end)) : Json(nullptr);
        // The order is created three days before its start, at the first rental point.
        long long orderId = db::asInt(
            conn.query("INSERT INTO orders (tenant_id, status, rent_start, rent_end, rent_fact_start, rent_fact_end, "
                       "rental_point_id, price, price_inventory, price_discount, debt, created_by, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                       {tenantId, b.status, isoFromSeconds(start), isoFromSeconds(end), factStart, factEnd, points[0],
                        money(price), money(price), money(price), b.status == 5 ? money(price) : "0.00", ownerId,
                        isoFromSeconds(start - 3 * 86400)})
                .scalar());
        // The single line repeats the order's planned and actual times and carries the product's
        // day tariff.
        conn.query("INSERT INTO order_items (tenant_id, order_id, inventory_id, inventory_group_id, tarif_id, tarif_price, "
                   "start_at, end_at, fact_start_at, fact_end_at, price, price_discount) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {tenantId, orderId, unit, groups[b.product], dayTariff[b.product].first, money(dayTariff[b.product].second), isoFromSeconds(start),
                    isoFromSeconds(end), factStart, factEnd, money(price), money(price)});
        if (b.status == 2 || b.status == 5) conn.query("UPDATE inventories SET status = 2 WHERE id = ?", {unit});
    }
}

}  // namespace tovu::catalog
