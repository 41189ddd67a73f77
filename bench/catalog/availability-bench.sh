#!/usr/bin/env bash
# Latency of the clash check (200 units) and of the schedule (20 units over 366 days)
# against 100,000 bookings on SQLite, measured with wrk on loopback. Writes
# bench/results/catalog-<query>.txt (wrk's reports) and bench/results/catalog-summary.md.
#   bench/catalog/availability-bench.sh   (needs scripts/build.sh first)
set -euo pipefail
source "$(dirname "$0")/serviceBench.sh"
bench_prepare catalog

UNITS=200
BOOKINGS=100000
DURATION="${DURATION:-20s}"
# Latency of single requests: one connection at a time unless asked otherwise.
CONNECTIONS="${CONNECTIONS:-1}"

demo="$("$server" demo --db "sqlite:$db" 2>/dev/null)"
bench_demo_fields

# 200 units of one product; 500 bookings each, one every 2.2 days over three years up to
# about 200 days ahead, one to two days long. Past ones are completed (every 11th
# cancelled), current ones out, a few overdue, future ones reserved (every 5th a request).
# 500 clients hire them in turn (the schedule names each booking's client).
sqlite3 "$db" <<SQL
CREATE TEMP TABLE first_client AS SELECT COALESCE(MAX(id), 0) + 1 AS id FROM clients;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO clients (tenant_id, name, phone) SELECT $tenant, 'Клиент ' || i, '+7709' || (9000000 + i) FROM n;
INSERT INTO inventory_groups (tenant_id, name, unique_id) VALUES ($tenant, 'Стенд', 'BENCH');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $UNITS)
INSERT INTO inventories (tenant_id, name, group_id, unique_id)
SELECT $tenant, 'Стенд ' || i, (SELECT MAX(id) FROM inventory_groups), 'BENCH-' || i FROM n;
CREATE TEMP TABLE plan AS
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $BOOKINGS - 1)
SELECT i, (SELECT MIN(id) FROM inventories WHERE unique_id = 'BENCH-1') + i % $UNITS AS unit,
       (i / $UNITS) * 190080 - 900 * 86400 + (i % 7) * 3600 AS start_s, 86400 + (i % 2) * 86400 AS length_s FROM n;
INSERT INTO orders (tenant_id, status, client_id, rent_start, rent_end, deleted, price, price_discount)
SELECT $tenant,
       CASE WHEN start_s + length_s < -86400 THEN (CASE WHEN i % 11 = 0 THEN 3 WHEN i % 97 = 0 AND start_s + length_s > -4 * 86400 THEN 2 ELSE 4 END)
            WHEN start_s <= 0 THEN 2 WHEN i % 5 = 0 THEN 0 ELSE 1 END,
       (SELECT id FROM first_client) + i % 500,
       strftime('%Y-%m-%dT%H:%M:%fZ', 'now', start_s || ' seconds'),
       strftime('%Y-%m-%dT%H:%M:%fZ', 'now', (start_s + length_s) || ' seconds'), 0, '10000.00', '9000.00'
FROM plan ORDER BY i;
INSERT INTO order_items (tenant_id, order_id, inventory_id, start_at, end_at, fact_end_at, price, price_discount)
SELECT $tenant, o.id, p.unit, o.rent_start, o.rent_end, CASE WHEN o.status = 4 THEN o.rent_end END, '10000.00', '9000.00'
FROM plan p JOIN orders o ON o.id = (SELECT MIN(id) FROM orders WHERE tenant_id = $tenant) + p.i;
SQL
group="$(sqlite3 "$db" "SELECT MAX(id) FROM inventory_groups WHERE tenant_id = $tenant")"
ids="$(sqlite3 "$db" "SELECT group_concat(id) FROM inventories WHERE group_id = $group")"
booked="$(sqlite3 "$db" "SELECT COUNT(*) FROM order_items WHERE tenant_id = $tenant AND inventory_id IN (SELECT id FROM inventories WHERE group_id = $group)")"

# The order editor stores the ids under its order's key first.
bench_serve "{\"id__in\":[$ids]}"

today="$(date -u +%Y-%m-%d)"
declare -A QUERIES=(
  [unavailables]="/v1/crm/inventories/unavailables/?filter_key=filter_1&request=1&start_at=$today&end_at=$(date -u -d '+7 days' +%Y-%m-%d)"
  [schedule]="/v1/crm/inventories/schedules/?group=$group&disabled=false&page=1&pageSize=20&start_at=$(date -u -d '-300 days' +%Y-%m-%d)&end_at=$(date -u -d '+65 days' +%Y-%m-%d)"
)
declare -A CHECKS=(
  [unavailables]='import json,sys; d=json.load(sys.stdin); print(len(d), "rows for", len({r["inventory"] for r in d}), "units")'
  [schedule]='import json,sys; d=json.load(sys.stdin); b=[s for u in d["results"] for s in u["schedules"]]; print(len(d["results"]), "units,", len(b), "bookings,", sum(1 for s in b if s["client"] and s["client"]["name"]), "with the client named")'
)
for name in unavailables schedule; do bench_measure catalog "$name" "${QUERIES[$name]}" "${CHECKS[$name]}"; done

{
  echo "# Clash check and schedule over $BOOKINGS bookings (SQLite)"
  echo
  echo "$UNITS units with $booked bookings over three years; wrk (1 thread, $CONNECTIONS connection(s), $DURATION)"
  echo "on loopback, $(nproc) cores, $(date -u +%Y-%m-%d), load average before the run: $LOAD. Goal: p99 under 50 ms."
  echo
  echo "- unavailables: the $UNITS units through a stored filter key, the next 7 days"
  echo "- schedule: a page of 20 units over 366 days"
  echo
  echo "| query | requests/s | p50 | p99 | answer |"
  echo "|---|---|---|---|---|"
  cat "$work/summary"
} > bench/results/catalog-summary.md
cat bench/results/catalog-summary.md
