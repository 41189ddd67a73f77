#!/usr/bin/env bash
# Latency of the order editor's catalogue picker on SQLite: a page of products and a page of
# units, each with the order's period and its stored exclusions, over 100,000 units of one
# tenant (among another tenant's 20,000) with 100,000 bookings, measured with wrk on loopback.
# Writes bench/results/picker-<list>.txt (wrk's reports) and bench/results/picker-summary.md.
#   bench/catalog/picker-bench.sh   (needs scripts/build.sh first)
set -euo pipefail
source "$(dirname "$0")/serviceBench.sh"
bench_prepare picker

UNITS=100000
PRODUCTS=1000
BOOKINGS=100000
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-1}"

"$server" demo --db "sqlite:$db" >/dev/null 2>&1   # another tenant, with its own catalogue and orders
demo="$("$server" demo --db "sqlite:$db" 2>/dev/null)"
bench_demo_fields
other="$(sqlite3 "$db" "SELECT COALESCE(MIN(id), $tenant) FROM tenants WHERE id <> $tenant")"
point="$(sqlite3 "$db" "SELECT MIN(id) FROM rental_points WHERE tenant_id = $tenant")"

# 1,000 products of 100 units each at one rental point (and 20,000 units of the other tenant);
# one booking per unit, a day long, spread over a year around now: reserved ahead, completed behind.
sqlite3 "$db" <<SQL
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $PRODUCTS)
INSERT INTO inventory_groups (tenant_id, name, unique_id) SELECT $tenant, 'Товар ' || i, 'PICK-' || i FROM n;
CREATE TEMP TABLE first_group AS SELECT MIN(id) AS id FROM inventory_groups WHERE unique_id = 'PICK-1';
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $UNITS - 1)
INSERT INTO inventories (tenant_id, name, group_id, unique_id, rental_point_id)
SELECT $tenant, 'Единица ' || i, (SELECT id FROM first_group) + i / 100, 'PICK-U-' || i, $point FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
INSERT INTO inventories (tenant_id, name, unique_id) SELECT $other, 'Чужая ' || i, 'OTHER-' || i FROM n;
CREATE TEMP TABLE plan AS
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $BOOKINGS - 1)
SELECT i, (SELECT MIN(id) FROM inventories WHERE unique_id = 'PICK-U-0') + i AS unit, (i % 365 - 180) * 86400 AS start_s FROM n;
INSERT INTO orders (tenant_id, status, rent_start, rent_end, deleted, price, price_discount)
SELECT $tenant, CASE WHEN start_s < 0 THEN 4 ELSE 1 END, strftime('%Y-%m-%dT%H:%M:%fZ', 'now', start_s || ' seconds'),
       strftime('%Y-%m-%dT%H:%M:%fZ', 'now', (start_s + 86400) || ' seconds'), 0, '1000.00', '1000.00'
FROM plan ORDER BY i;
INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at, fact_end_at, price, price_discount)
SELECT $tenant, o.id, p.unit, o.rent_start, o.rent_end, CASE WHEN o.status = 4 THEN o.rent_end END, '1000.00', '1000.00'
FROM plan p JOIN orders o ON o.id = (SELECT MIN(id) FROM orders WHERE tenant_id = $tenant AND price = '1000.00') + p.i;
ANALYZE;
SQL
excluded="$(sqlite3 "$db" "SELECT group_concat(id) FROM (SELECT id FROM inventories WHERE tenant_id = $tenant AND unique_id LIKE 'PICK-U-%' ORDER BY id LIMIT 200)")"

# The order editor stores the units already on the order under the order's key first.
bench_serve "{\"exclude_ids\":[$excluded]}"

start="$(date -u -d '+10 days' +%Y-%m-%dT09:00:00Z)"; end="$(date -u -d '+13 days' +%Y-%m-%dT09:00:00Z)"
asked="filter_key=filter_1&start_at=$start&end_at=$end&rental_point=$point&page=1&pageSize=20"
declare -A QUERIES=(
  [groups]="/v1/crm/groups/?type=0&$asked"
  [units]="/v1/crm/inventories/?disabled=false&$asked"
  [units-search]="/v1/crm/inventories/?disabled=false&search=PICK-U-5000&$asked"
)
check='import json,sys; d=json.load(sys.stdin); print(d["count"], "listed,", sum(r.get("inventories_free", 1) for r in d["results"]), "free on the page")'
for name in groups units units-search; do bench_measure picker "$name" "${QUERIES[$name]}" "$check"; done

{
  echo "# Catalogue picker over $UNITS units (SQLite)"
  echo
  echo "$PRODUCTS products of 100 units, $BOOKINGS bookings, 200 units excluded through the stored filter, among"
  echo "another tenant's units; wrk (1 thread, $CONNECTIONS connection(s), $DURATION) on loopback, $(nproc) cores,"
  echo "$(date -u +%Y-%m-%d), load average before the run: $LOAD."
  echo
  echo "| list | requests/s | p50 | p99 | answer |"
  echo "|---|---|---|---|---|"
  cat "$work/summary"
} > bench/results/picker-summary.md
cat bench/results/picker-summary.md
