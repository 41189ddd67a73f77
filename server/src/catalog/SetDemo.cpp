/*
 * Seeds a tenant with demo sets and services from the fixed tables below. It first loads the
 * tenant's periods, products and categories, keyed by name or article. Then it inserts each set
 * with a day and a week price column and its items, and for each main item one tariff cell per
 * column. Each service gets one tariff, either tied to a period or paid once.
 */
#include "catalog/SetDemo.h"

#include <map>
#include <string>
#include <vector>

#include "db/Connection.h"

namespace tovu::catalog {

using Json = nlohmann::json;

namespace {

struct DemoItem {
    const char* article;  // demo product
    int count;
    bool required;
    // Replacements carry zero prices and get no tariffs.
    int dayPrice, weekPrice;      // cells of the two tariffs (main items)
    // It must name an item listed earlier in the same set, since its id is read from the items
    // inserted so far.
    const char* replaces = nullptr;  // article of the main item it stands in for
};

struct DemoSet {
    const char* name;
    const char* article;
    const char* category;
    // Written to the set's `static` column.
    bool fixedTotal;
    std::vector<DemoItem> items;
};

const std::vector<DemoSet> kSets = {
    {"Комплект Sony A7 III", "KIT-A7", "Камеры", false,
     {{"CAM-A7", 1, true, 11000, 55000},
      {"LNS-2470", 1, true, 7000, 35000},
      {"LNS-S35", 1, true, 0, 0, "LNS-2470"},
      {"LGT-SL60", 2, false, 2500, 12500}}},
    {"Комплект видеосъёмки Canon R5", "KIT-R5", "Камеры", true,
     {{"CAM-R5", 1, true, 18000, 90000},
      {"LNS-RF50", 1, true, 8000, 40000},
      {"LNS-S35", 1, true, 0, 0, "LNS-RF50"},
      {"LGT-300D", 2, true, 6000, 30000}}},
    {"Световой комплект", "KIT-LGT", "Свет", false,
     {{"LGT-300D", 1, true, 6500, 32000}, {"LGT-SL60", 1, true, 0, 0, "LGT-300D"}, {"LGT-PT15", 2, true, 2000, 10000}}},
};

struct DemoService {
    const char* name;
    const char* tariff;
    int price;
    const char* period;  // nullptr: once per rental
};

const DemoService kServices[] = {
    {"Доставка", "По городу", 3000, nullptr},
    {"Уборка", "Разовая", 2000, nullptr},
    {"Инструктор", "Почасово", 5000, "Час"},
    {"Страховка", "Посуточно", 1500, "Сутки"},
};

// RETURNING id is appended so each insert yields the new row's id.
long long insert(db::Connection& conn, const std::string& sql, const std::vector<Json>& params) {
    return db::asInt(conn.query(sql + " RETURNING id", params).scalar());
}

}  // namespace

void SetDemo::seed(db::Connection& conn, long long tenantId) {
    std::map<std::string, long long> periods, products, categories;
    for (auto& r : conn.query("SELECT name, id FROM time_periods WHERE tenant_id = ? AND NOT deleted", {tenantId}).rows)
        periods[db::asText(r[0])] = db::asInt(r[1]);
    for (auto& r : conn.query("SELECT unique_id, id FROM inventory_groups WHERE tenant_id = ?", {tenantId}).rows)
        products[db::asText(r[0])] = db::asInt(r[1]);
    for (auto& r : conn.query("SELECT name, id FROM inventory_categories WHERE tenant_id = ?", {tenantId}).rows)
        categories[db::asText(r[0])] = db::asInt(r[1]);

    for (const auto& set : kSets) {
        long long setId = insert(conn, "INSERT INTO inventory_sets (tenant_id, name, unique_id, category_id, static) VALUES (?, ?, ?, ?, ?)",
                                 {tenantId, set.name, set.article, categories[set.category], set.fixedTotal});
        long long day = insert(conn, "INSERT INTO inventory_set_prices (tenant_id, set_id, name, time_period_id) VALUES (?, ?, ?, ?)",
                               {tenantId, setId, "Сутки", periods["Сутки"]});
        long long week = insert(conn, "INSERT INTO inventory_set_prices (tenant_id, set_id, name, time_period_id) VALUES (?, ?, ?, ?)",
                                {tenantId, setId, "Неделя", periods["Неделя"]});
        std::map<std::string, long long> items;
        for (const auto& item : set.items) {
            // A replacement stores its main item's row id; a main item stores NULL.
            Json main = item.replaces ? Json(items[item.replaces]) : Json(nullptr);
            long long id = insert(conn, "INSERT INTO inventory_set_items (tenant_id, set_id, group_id, count, required, alternative_id) "
                                        "VALUES (?, ?, ?, ?, ?, ?)",
                                  {tenantId, setId, products[item.article], item.count, item.required, main});
            items[item.article] = id;
            // Replacements are priced through their main item, so tariffs are written only for
            // main items.
            if (item.replaces) continue;
            int position = 0;
            // Each main item gets two tariff cells, day then week, at positions 1 and 2. Prices
            // are sent as text with two decimals, so 11000 becomes "11000.00".
            for (auto [tariff, price] : {std::pair<long long, int>{day, item.dayPrice}, std::pair<long long, int>{week, item.weekPrice}})
                conn.query("INSERT INTO tariffs (tenant_id, name, price, inventory_set_id, inventory_set_price_id, sort_order) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {tenantId, "", std::to_string(price) + ".00", id, tariff, ++position});
        }
    }

    // Positions run across all services, 1 to 4 in table order.
    int order = 0;
    for (const auto& s : kServices) {
        long long id = insert(conn, "INSERT INTO services (tenant_id, name, type) VALUES (?, ?, 1)", {tenantId, s.name});
        // A service without a period gets a NULL period and one_time_payment true, which the
        // tariff check accepts only for one-time prices.
        conn.query("INSERT INTO service_tariffs (tenant_id, service_id, name, price, time_period_id, one_time_payment, "
                   "sort_order) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {tenantId, id, s.tariff, std::to_string(s.price) + ".00", s.period ? Json(periods[s.period]) : Json(nullptr),
                    s.period == nullptr, ++order});
    }
}

}  // namespace tovu::catalog
