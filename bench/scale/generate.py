#!/usr/bin/env python3
"""Fills a database with one large tenant and twenty smaller ones for the scale benchmarks.

Usage:
  bench/scale/generate.py --db sqlite:/tmp/scale.db
  bench/scale/generate.py --db postgresql://user@host:port/dbname
Options:
  --server PATH   the service binary (default build/server/tovu-server)
  --scale F       multiply every size by F (default 1; 0.1 for a quick try)
  --no-check      skip serving the result and reading it back through the API
Prints one JSON line at the end, as `tovu-server demo` does: {"email","password","tenant_id"}
of the large tenant's owner, plus "sizes". The database must be empty (or not exist yet).

The large tenant is a demo tenant (so it has an owner who can sign in, roles, periods, points)
with, on top of the demo records, 100,000 clients, 5,000 products with 2 tariffs each and
100,000 units, 100,000 orders of 2 lines each spread over the past 300 days and the next 65
(statuses follow the dates), 500 sets, 200 services and 100 staff members. Each of the twenty
other tenants gets a twentieth of that, so that every tenant-scoped index holds foreign rows.
Everything is written with set-based SQL in one transaction after `tovu-server migrate`, so
triggers and kept totals the migrations define stay in step.
"""
import argparse
import json
import os
import subprocess
import sys
import time
import urllib.error
import urllib.request

MAIN = dict(clients=100_000, products=5_000, units=100_000, orders=100_000, sets=500, services=200, staff=100)
NOISE_TENANTS = 20
DAY = 86400

LAST = ["Иванов", "Смирнов", "Ахметов", "Сейткали", "Нурланов", "Касымов", "Омаров", "Ким", "Петров",
        "Жумабаев", "Тулегенов", "Абдрахманов", "Исаев", "Байжанов", "Сулейменов", "Орлов", "Кузнецов",
        "Мухамеджанов", "Есенов", "Попов", "Алиев", "Серикбаев", "Волков"]
FIRST = ["Айдар", "Ерлан", "Дана", "Алия", "Тимур", "Асель", "Нурлан", "Мадина", "Руслан", "Айгерим",
         "Бауыржан", "Сауле", "Данияр", "Жанна", "Арман", "Камила", "Ильяс", "Гульнара", "Марат"]
BRANDS = ["Sony", "Canon", "Nikon", "Fujifilm", "Panasonic", "Blackmagic", "Aputure", "Godox", "Sigma",
          "Tamron", "DJI", "Zhiyun", "Rode", "Sennheiser", "Manfrotto", "Toyota", "Hyundai", "Kia"]
KINDS = ["камера", "объектив", "свет", "стабилизатор", "микрофон", "штатив", "дрон", "монитор", "автомобиль"]


class Dialect:
    def __init__(self, postgres):
        self.pg = postgres
        self.true, self.false = ("TRUE", "FALSE") if postgres else ("1", "0")

    def ts(self, seconds):  # a moment from Unix seconds
        if self.pg:
            return f"to_timestamp({seconds})"
        return f"strftime('%Y-%m-%dT%H:%M:%fZ', {seconds}, 'unixepoch')"

    def money(self, whole):  # an exact amount from a whole number
        return f"(({whole})::numeric(18,2))" if self.pg else f"printf('%d.00', {whole})"

    def pad(self, value, width):
        return f"lpad(({value})::text, {width}, '0')" if self.pg else f"printf('%0{width}d', {value})"

    def numbers(self, upto):
        if self.pg:
            return f"INSERT INTO gen_n SELECT generate_series(1, {upto});"
        return (f"INSERT INTO gen_n WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < {upto}) "
                f"SELECT i FROM s;")


def pick(expr, words):
    cases = " ".join(f"WHEN {k} THEN '{w}'" for k, w in enumerate(words))
    return f"(CASE ({expr}) % {len(words)} {cases} END)"


def nth(table, t, k):
    """Id of the tenant's k-th (0-based) row of `table`, null when there is none."""
    return (f"(SELECT id FROM {table} x WHERE x.tenant_id = {t} AND "
            f"(SELECT COUNT(*) FROM {table} y WHERE y.tenant_id = {t} AND y.id < x.id) = {k})")


def tenant_sql(d, t, n, now):
    """Statements that fill tenant `t` (an SQL expression) with the sizes `n`."""
    C, P, U, O, S, V, W = (n[k] for k in ("clients", "products", "units", "orders", "sets", "services", "staff"))
    assert O == C, "each client gets one order, so the kept client totals are the order's own"
    T, F = d.true, d.false
    span = 365 * DAY
    origin = now - 300 * DAY
    step = span // O
    # Ids of the rows each insert makes follow the largest id before it, in the order inserted.
    base = lambda name: f"(SELECT b FROM gen_base WHERE name = '{name}')"
    mark = lambda name, table: (f"DELETE FROM gen_base WHERE name = '{name}'; "
                                f"INSERT INTO gen_base SELECT '{name}', COALESCE(MAX(id), 0) FROM {table};")
    day_period = f"(SELECT MIN(id) FROM time_periods WHERE tenant_id = {t} AND seconds = 86400 AND NOT deleted)"
    week_period = f"(SELECT MIN(id) FROM time_periods WHERE tenant_id = {t} AND seconds = 604800 AND NOT deleted)"
    day_price = lambda g: f"(1000 + ({g}) % 50 * 500)"  # g: 1-based product number
    start = f"({origin} + gen_n.i * {step})"
    days = "(1 + gen_n.i % 7)"
    end = f"({start} + {days} * {DAY})"
    status = (f"(CASE WHEN {end} < {now} THEN (CASE WHEN gen_n.i % 25 = 0 THEN 3 WHEN gen_n.i % 97 = 0 THEN 5 ELSE 4 END) "
              f"WHEN {start} <= {now} THEN 2 WHEN gen_n.i % 5 = 0 THEN 0 ELSE 1 END)")
    unit_of = lambda k: f"((2 * gen_n.i - 2 + {k}) % {U} + 1)"
    product_of_unit = lambda u: f"(({u} - 1) % {P} + 1)"
    price = f"({days} * ({day_price(product_of_unit(unit_of(0)))} + {day_price(product_of_unit(unit_of(1)))}))"
    sql = [
        mark("clients", "clients"),
        f"""INSERT INTO clients (tenant_id, name, type, phone, email, created_at)
            SELECT {t}, {pick('i', LAST)} || ' ' || {pick('i / 23', FIRST)} || CASE WHEN i % 10 = 0 THEN ' ТОО' ELSE '' END,
                   CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, '+7705' || {d.pad('i', 7)},
                   CASE WHEN i % 3 = 0 THEN 'client' || i || '@mail.kz' END, {d.ts(f'{now} - ({C} - i) * 600')}
            FROM gen_n WHERE i <= {C} ORDER BY i;""",
        mark("products", "inventory_groups"),
        f"""INSERT INTO inventory_groups (tenant_id, name, type, category_id, unique_id, lifetime)
            SELECT {t}, {pick('i', BRANDS)} || ' ' || {pick('i / 18', KINDS)} || ' ' || i,  0,
                   {nth('inventory_categories', t, 'i % 4')},
                   'P-' || {d.pad('i', 5)}, 36
            FROM gen_n WHERE i <= {P} ORDER BY i;""",
        f"""INSERT INTO tariffs (tenant_id, name, price, time_period_id, inventory_group_id, sort_order)
            SELECT {t}, CASE WHEN k = 1 THEN 'Сутки' ELSE 'Неделя' END,
                   {d.money(f"{day_price('i')} * CASE WHEN k = 1 THEN 1 ELSE 5 END")},
                   CASE WHEN k = 1 THEN {day_period} ELSE {week_period} END, {base('products')} + i, k
            FROM gen_n, (SELECT 1 AS k UNION ALL SELECT 2) AS kk WHERE i <= {P} ORDER BY i, k;""",
        mark("units", "inventories"),
        f"""INSERT INTO inventories (tenant_id, name, group_id, unique_id, rental_point_id, category_id, status, state_id,
                                     buy_price, buy_date, lifetime, stock_price)
            SELECT {t}, g.name, g.id, g.unique_id || '-' || {d.pad('gen_n.i', 6)},
                   {nth('rental_points', t, 'gen_n.i % 2')},
                   g.category_id, 0, (SELECT MIN(id) FROM inventory_states s WHERE s.tenant_id = {t}),
                   {d.money(f"{day_price(product_of_unit('gen_n.i'))} * 60")}, '2025-03-01', 36,
                   {d.money(f"{day_price(product_of_unit('gen_n.i'))} * 60")}
            FROM gen_n JOIN inventory_groups g ON g.id = {base('products')} + {product_of_unit('gen_n.i')}
            WHERE gen_n.i <= {U} ORDER BY gen_n.i;""",
        mark("orders", "orders"),
        f"""INSERT INTO orders (tenant_id, status, client_id, rent_start, rent_end, rent_fact_start, rent_fact_end,
                                rental_point_id, price, price_inventory, price_discount, paid_amount, debt, payment_status,
                                created_by, created_at)
            SELECT {t}, {status}, {base('clients')} + gen_n.i, {d.ts(start)}, {d.ts(end)},
                   CASE WHEN {status} IN (2, 4, 5) THEN {d.ts(start)} END, CASE WHEN {status} = 4 THEN {d.ts(end)} END,
                   (SELECT MIN(id) FROM rental_points r WHERE r.tenant_id = {t}),
                   {d.money(price)}, {d.money(price)}, {d.money(price)},
                   {d.money(f"CASE WHEN {status} = 4 THEN {price} ELSE 0 END")},
                   {d.money(f"CASE WHEN {status} IN (3, 4) THEN 0 ELSE {price} END")},
                   CASE WHEN {status} = 4 THEN 1 ELSE 0 END,
                   (SELECT MIN(user_id) FROM memberships m WHERE m.tenant_id = {t}), {d.ts(f'{start} - 3 * {DAY}')}
            FROM gen_n WHERE gen_n.i <= {O} ORDER BY gen_n.i;""",
        f"""INSERT INTO order_items (tenant_id, order_id, inventory_id, inventory_group_id, type, tarif_id, tarif_price,
                                     tarif_duration, start_at, end_at, fact_start_at, fact_end_at, price, price_discount)
            SELECT {t}, {base('orders')} + gen_n.i, {base('units')} + {unit_of('k')},
                   {base('products')} + {product_of_unit(unit_of('k'))}, 0,
                   (SELECT MIN(id) FROM tariffs tf WHERE tf.tenant_id = {t}
                      AND tf.inventory_group_id = {base('products')} + {product_of_unit(unit_of('k'))}),
                   {d.money(day_price(product_of_unit(unit_of('k'))))}, '1 00:00:00', {d.ts(start)}, {d.ts(end)},
                   CASE WHEN {status} IN (2, 4, 5) THEN {d.ts(start)} END, CASE WHEN {status} = 4 THEN {d.ts(end)} END,
                   {d.money(f"{days} * {day_price(product_of_unit(unit_of('k')))}")},
                   {d.money(f"{days} * {day_price(product_of_unit(unit_of('k')))}")}
            FROM gen_n, (SELECT 0 AS k UNION ALL SELECT 1) AS kk WHERE gen_n.i <= {O} ORDER BY gen_n.i, k;""",
        # Units out with a client (in rent or kept by a debtor) show as rented.
        f"""UPDATE inventories SET status = 2 WHERE tenant_id = {t} AND id IN (
              SELECT oi.inventory_id FROM order_items oi JOIN orders o ON o.id = oi.order_id
              WHERE o.tenant_id = {t} AND o.status IN (2, 5) AND oi.order_id > {base('orders')});""",
        # One join rather than a subquery per client and figure: the planner has no statistics yet
        # for the rows just written.
        f"""UPDATE clients SET orders_count = 1, orders_amount = o.price, orders_paid_amount = o.paid_amount,
                   orders_debt_amount = o.debt, balance = {"-o.debt" if d.pg else "printf('%d.00', -CAST(o.debt AS INTEGER))"},
                   completed_count = CASE WHEN o.status = 4 THEN 1 ELSE 0 END,
                   completed_amount = CASE WHEN o.status = 4 THEN o.price ELSE {d.money(0)} END,
                   last_rent_date = o.rent_start
            FROM orders o
            WHERE o.tenant_id = {t} AND o.client_id = clients.id AND clients.tenant_id = {t} AND clients.id > {base('clients')};""",
        mark("sets", "inventory_sets"),
        f"""INSERT INTO inventory_sets (tenant_id, name, category_id, unique_id, static)
            SELECT {t}, 'Комплект ' || {pick('i', BRANDS)} || ' ' || i,
                   {nth('inventory_categories', t, 'i % 4')},
                   'KIT-' || {d.pad('i', 4)}, CASE WHEN i % 4 = 0 THEN {T} ELSE {F} END
            FROM gen_n WHERE i <= {S} ORDER BY i;""",
        mark("set_prices", "inventory_set_prices"),
        f"""INSERT INTO inventory_set_prices (tenant_id, set_id, name, time_period_id)
            SELECT {t}, {base('sets')} + i, CASE WHEN k = 1 THEN 'Сутки' ELSE 'Неделя' END,
                   CASE WHEN k = 1 THEN {day_period} ELSE {week_period} END
            FROM gen_n, (SELECT 1 AS k UNION ALL SELECT 2) AS kk WHERE i <= {S} ORDER BY i, k;""",
        mark("set_items", "inventory_set_items"),
        f"""INSERT INTO inventory_set_items (tenant_id, set_id, group_id, count, required)
            SELECT {t}, {base('sets')} + i, {base('products')} + (3 * (i - 1) + k) % {P} + 1, 1 + k % 2,
                   CASE WHEN k = 2 THEN {F} ELSE {T} END
            FROM gen_n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) AS kk WHERE i <= {S} ORDER BY i, k;""",
        # A set tariff's price cells: one per main item and set tariff.
        f"""INSERT INTO tariffs (tenant_id, name, price, inventory_set_id, inventory_set_price_id, sort_order)
            SELECT {t}, '', {d.money('(1 + k) * 1000 * p')}, {base('set_items')} + 3 * (i - 1) + k + 1,
                   {base('set_prices')} + 2 * (i - 1) + p, p
            FROM gen_n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) AS kk,
                 (SELECT 1 AS p UNION ALL SELECT 2) AS pp
            WHERE i <= {S} ORDER BY i, k, p;""",
        mark("services", "services"),
        f"""INSERT INTO services (tenant_id, name, type)
            SELECT {t}, {pick('i', ['Доставка', 'Уборка', 'Инструктор', 'Страховка', 'Монтаж'])} || ' ' || i, 1
            FROM gen_n WHERE i <= {V} ORDER BY i;""",
        f"""INSERT INTO service_tariffs (tenant_id, service_id, name, price, time_period_id, one_time_payment, sort_order)
            SELECT {t}, {base('services')} + i, CASE WHEN k = 1 THEN 'Разовая' ELSE 'Посуточно' END,
                   {d.money('1000 + i % 20 * 250')}, CASE WHEN k = 1 THEN NULL ELSE {day_period} END,
                   CASE WHEN k = 1 THEN {T} ELSE {F} END, k
            FROM gen_n, (SELECT 1 AS k UNION ALL SELECT 2) AS kk WHERE i <= {V} ORDER BY i, k;""",
        mark("staff", "users"),
        f"""INSERT INTO users (email, phone, first_name, last_name)
            SELECT 'staff' || i || '.t' || {t} || '@bench.tovu.cloud', '+7707' || {d.pad('i', 7)},
                   {pick('i', FIRST)}, {pick('i / 19', LAST)}
            FROM gen_n WHERE i <= {W} ORDER BY i;""",
        f"""INSERT INTO memberships (tenant_id, user_id, is_staff, group_id, points)
            SELECT {t}, {base('staff')} + i, {T},
                   (SELECT MIN(id) FROM roles r WHERE r.tenant_id = {t} AND r.type = 'manager'), '[]'
            FROM gen_n WHERE i <= {W} ORDER BY i;""",
    ]
    return sql


def script(d, tenant, scale, now):
    sizes = {k: max(1, int(v * scale)) for k, v in MAIN.items()}
    noise = {k: max(1, v // NOISE_TENANTS) for k, v in sizes.items()}
    noise["products"] = max(4, noise["products"])
    out = ["CREATE TEMP TABLE gen_n (i BIGINT PRIMARY KEY);", d.numbers(max(sizes.values())),
           "CREATE TEMP TABLE gen_base (name TEXT PRIMARY KEY, b BIGINT NOT NULL);"]
    out += tenant_sql(d, str(tenant), sizes, now)
    out.append("DELETE FROM gen_base WHERE name = 'tenants'; "
               "INSERT INTO gen_base SELECT 'tenants', COALESCE(MAX(id), 0) FROM tenants;")
    out.append(f"""INSERT INTO tenants (name, business, modules)
                   SELECT 'Прокат ' || i, 'inventory', '["rent","client"]' FROM gen_n WHERE i <= {NOISE_TENANTS} ORDER BY i;""")
    for k in range(1, NOISE_TENANTS + 1):
        out += tenant_sql(d, f"((SELECT b FROM gen_base WHERE name = 'tenants') + {k})", noise, now)
    out += ["DROP TABLE gen_n;", "DROP TABLE gen_base;"]
    return "\n".join(out), sizes


def run_sql(url, text):
    if url.startswith("sqlite:"):
        import sqlite3
        conn = sqlite3.connect(url[len("sqlite:"):], isolation_level=None)
        conn.execute("PRAGMA foreign_keys = ON")
        conn.execute("BEGIN")
        try:
            for stmt in split(text):
                try:
                    conn.execute(stmt)
                except sqlite3.Error as e:
                    raise SystemExit(f"{e} in:\n{stmt}")
            conn.execute("COMMIT")
        except Exception:
            conn.execute("ROLLBACK")
            raise
        conn.execute("ANALYZE")
        conn.close()
    else:
        subprocess.run(["psql", "-q", "-X", "-1", "-v", "ON_ERROR_STOP=1", url], input=text, text=True, check=True)
        subprocess.run(["psql", "-q", "-X", url, "-c", "ANALYZE"], check=True)


def split(text):
    """Statements of the script; none of ours holds a semicolon inside a literal."""
    return [s.strip() for s in text.split(";") if s.strip()]


def check(server, url, demo):
    """Serves the database and reads each list's first page back through the API."""
    import socket
    s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()
    proc = subprocess.Popen([server, "serve", "--db", url, "--listen", f"127.0.0.1:{port}", "--access-log", "off",
                             "--throttle-user", "0", "--throttle-anon", "0"], stderr=subprocess.DEVNULL)
    try:
        base = f"http://127.0.0.1:{port}"
        for _ in range(100):
            try:
                urllib.request.urlopen(base + "/exists/"); break
            except urllib.error.HTTPError:
                break
            except OSError:
                time.sleep(0.1)
        login = urllib.request.Request(base + "/v1/auth/login/", method="POST", headers={"Content-Type": "application/json"},
                                       data=json.dumps({"username": demo["email"], "password": demo["password"]}).encode())
        access = json.load(urllib.request.urlopen(login))["access"]
        headers = {"Authorization": f"Bearer {access}", "X-Tenant-Id": str(demo["tenant_id"])}
        for path in ["clients", "groups", "inventories", "requests", "inventories/sets", "services", "tarifs", "users"]:
            req = urllib.request.Request(f"{base}/v1/crm/{path}/?page=1&pageSize=20", headers=headers)
            try:
                body = json.load(urllib.request.urlopen(req))
                print(f"  GET /v1/crm/{path}/: count {body.get('count')}, page {len(body.get('results', []))}", file=sys.stderr)
            except urllib.error.HTTPError as e:
                print(f"  GET /v1/crm/{path}/: HTTP {e.code} {e.read()[:300]!r}", file=sys.stderr)
                raise SystemExit(1)
    finally:
        proc.terminate(); proc.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--db", required=True)
    ap.add_argument("--server", default=os.environ.get("TOVU_SERVER_BINARY", "build/server/tovu-server"))
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--no-check", action="store_true")
    args = ap.parse_args()
    started = time.time()
    subprocess.run([args.server, "migrate", "--db", args.db], check=True, stdout=subprocess.DEVNULL)
    demo = json.loads(subprocess.run([args.server, "demo", "--db", args.db], check=True, capture_output=True,
                                     text=True).stdout.strip().splitlines()[-1])
    now = int(time.time()) // 3600 * 3600
    text, sizes = script(Dialect(not args.db.startswith("sqlite:")), demo["tenant_id"], args.scale, now)
    run_sql(args.db, text)
    print(f"generated in {time.time() - started:.1f} s", file=sys.stderr)
    if not args.no_check:
        check(args.server, args.db, demo)
    print(json.dumps({**demo, "sizes": sizes}))


if __name__ == "__main__":
    main()
