#!/usr/bin/env bash
# Latency of the order editor's catalogue picker on SQLite: a page of products and a page of
# units, each with the order's period and its stored exclusions, over 100,000 units of one
# tenant (among another tenant's 20,000) with 100,000 bookings, measured with wrk on loopback.
# Writes bench/results/picker-<list>.txt (wrk's reports) and bench/results/picker-summary.md.
#   bench/catalog/picker-bench.sh   (needs scripts/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/../.."
server="${BUILD_DIR:-build}/server/tovu-server"
[ -x "$server" ] || { echo "missing $server (run scripts/build.sh)" >&2; exit 1; }
for tool in wrk sqlite3 curl; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p bench/results
work="$(mktemp -d /tmp/tovu-picker-bench.XXXXXX)"; chmod 755 "$work"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

UNITS=100000
PRODUCTS=1000
BOOKINGS=100000
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-1}"
PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
db="$work/bench.db"

"$server" demo --db "sqlite:$db" >/dev/null 2>&1   # another tenant, with its own catalogue and orders
demo="$("$server" demo --db "sqlite:$db" 2>/dev/null)"
field() { python3 -c "import json,sys; print(json.load(sys.stdin)[\"$1\"])" <<<"$demo"; }
tenant="$(field tenant_id)"; email="$(field email)"; password="$(field password)"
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

"$server" serve --db "sqlite:$db" --listen "127.0.0.1:$PORT" --access-log off --throttle-user 0 --throttle-anon 0 \
  2>"$work/server.log" &
pid=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$PORT/exists/" && break; sleep 0.1; done
access="$(curl -s -X POST "http://127.0.0.1:$PORT/v1/auth/login/" -H 'Content-Type: application/json' \
  -d "{\"username\":\"$email\",\"password\":\"$password\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["access"])')"
auth=(-H "Authorization: Bearer $access" -H "X-Tenant-Id: $tenant")
# The order editor stores the units already on the order under the order's key first.
curl -s -o /dev/null "${auth[@]}" -H 'Content-Type: application/json' -X POST "http://127.0.0.1:$PORT/v1/crm/filters/" \
  -d "{\"key\":\"filter_1\",\"filter\":{\"exclude_ids\":[$excluded]}}"

start="$(date -u -d '+10 days' +%Y-%m-%dT09:00:00Z)"; end="$(date -u -d '+13 days' +%Y-%m-%dT09:00:00Z)"
asked="filter_key=filter_1&start_at=$start&end_at=$end&rental_point=$point&page=1&pageSize=20"
declare -A QUERIES=(
  [groups]="/v1/crm/groups/?type=0&$asked"
  [units]="/v1/crm/inventories/?disabled=false&$asked"
  [units-search]="/v1/crm/inventories/?disabled=false&search=PICK-U-5000&$asked"
)
check='import json,sys; d=json.load(sys.stdin); print(d["count"], "listed,", sum(r.get("inventories_free", 1) for r in d["results"]), "free on the page")'
LOAD="$(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/summary"
for name in groups units units-search; do
  query="${QUERIES[$name]}"
  answer="$(curl -s "${auth[@]}" "http://127.0.0.1:$PORT$query" | python3 -c "$check")"
  report="bench/results/picker-$name.txt"
  { echo "GET $query"; wrk -t1 -c"$CONNECTIONS" -d"$DURATION" --latency "${auth[@]}" "http://127.0.0.1:$PORT$query"; } > "$report"
  rps="$(awk '/Requests\/sec/ {print $2}' "$report")"
  p50="$(awk '$1 == "50%" {print $2}' "$report")"
  p99="$(awk '$1 == "99%" {print $2}' "$report")"
  echo "| $name | $rps | $p50 | $p99 | $answer |" >> "$work/summary"
  echo "$name: $rps requests/s, p50 $p50, p99 $p99 ($answer)"
done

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
