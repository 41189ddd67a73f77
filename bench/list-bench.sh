#!/usr/bin/env bash
# Throughput of a filtered, ordered list over 100,000 rows, on SQLite and on a
# private PostgreSQL, measured with wrk on loopback. Writes
# bench/results/list-<database>-<window>.txt (wrk's reports) and bench/results/list-summary.md.
#   bench/list-bench.sh [sqlite|postgres|all]   (default all; needs scripts/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
server="${BUILD_DIR:-build}/server/tovu-server"
[ -x "$server" ] || { echo "missing $server (run scripts/build.sh)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p bench/results
work="$(mktemp -d /tmp/tovu-bench.XXXXXX)"; chmod 755 "$work"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  server/tests/pg.sh stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

ROWS=100000
DURATION="${DURATION:-20s}"
CONNECTIONS="${CONNECTIONS:-32}"
PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
# Rental points of one day (about 270 rows) and of one week (about 1,900) out of a
# year of them, newest first, a page of 20.
declare -A QUERIES=(
  [day]="/v1/crm/rental_points/?created_at__date__gte=2026-06-01&created_at__date__lte=2026-06-01&ordering=-created_at&page=1&pageSize=20"
  [week]="/v1/crm/rental_points/?created_at__date__gte=2026-06-01&created_at__date__lte=2026-06-07&ordering=-created_at&page=1&pageSize=20"
)

# 100,000 rental points spread over 2026, every 5.256 minutes.
SEED_SQLITE="WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $ROWS)
INSERT INTO rental_points (tenant_id, name, address, created_at)
SELECT :tenant, 'Пункт ' || i, 'Адрес ' || (i % 97),
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-01-01', '+' || (i * 315) || ' seconds') FROM n;"
SEED_PG="INSERT INTO rental_points (tenant_id, name, address, created_at)
SELECT :tenant, 'Пункт ' || i, 'Адрес ' || (i % 97), timestamptz '2026-01-01 00:00:00+00' + i * interval '315 seconds'
FROM generate_series(1, $ROWS) AS i; ANALYZE rental_points;"

run_one() {
  local name="$1" url="$2"
  local demo tenant email password access
  demo="$("$server" demo --db "$url" 2>/dev/null)"
  tenant="$(python3 -c 'import json,sys; print(json.load(sys.stdin)["tenant_id"])' <<<"$demo")"
  email="$(python3 -c 'import json,sys; print(json.load(sys.stdin)["email"])' <<<"$demo")"
  password="$(python3 -c 'import json,sys; print(json.load(sys.stdin)["password"])' <<<"$demo")"
  if [ "$name" = sqlite ]; then
    sqlite3 "${url#sqlite:}" "${SEED_SQLITE//:tenant/$tenant}"
  else
    psql -q "$url" -c "${SEED_PG//:tenant/$tenant}"
  fi
  "$server" serve --db "$url" --listen "127.0.0.1:$PORT" --access-log off --throttle-user 0 --throttle-anon 0 \
    2>"$work/$name-server.log" &
  pid=$!
  for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$PORT/exists/" && break; sleep 0.1; done
  access="$(curl -s -X POST "http://127.0.0.1:$PORT/v1/auth/login/" -H 'Content-Type: application/json' \
    -d "{\"username\":\"$email\",\"password\":\"$password\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["access"])')"
  local window query check rps p50 p99 report
  for window in day week; do
    query="${QUERIES[$window]}"
    check="$(curl -s "http://127.0.0.1:$PORT$query" -H "Authorization: Bearer $access" -H "X-Tenant-Id: $tenant" \
      | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["count"], len(d["results"]))')"
    report="bench/results/list-$name-$window.txt"
    { echo "GET $query"; wrk -t2 -c"$CONNECTIONS" -d"$DURATION" --latency -H "Authorization: Bearer $access" \
        -H "X-Tenant-Id: $tenant" "http://127.0.0.1:$PORT$query"; } > "$report"
    rps="$(awk '/Requests\/sec/ {print $2}' "$report")"
    p50="$(awk '$1 == "50%" {print $2}' "$report")"
    p99="$(awk '$1 == "99%" {print $2}' "$report")"
    echo "| $name | $window | $rps | $p50 | $p99 | $check |" >> "$work/summary"
    echo "$name, $window: $rps requests/s, p50 $p50, p99 $p99 (matching rows, page: $check)"
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

LOAD="$(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/summary"
if [ "$which" = all ] || [ "$which" = sqlite ]; then run_one sqlite "sqlite:$work/bench.db"; fi
if [ "$which" = all ] || [ "$which" = postgres ]; then run_one postgres "$(server/tests/pg.sh start "$work/pg")"; fi

{
  echo "# Filtered, ordered list over $ROWS rows"
  echo
  echo "wrk (2 threads, $CONNECTIONS connections, $DURATION) on loopback, $(nproc) cores, $(date -u +%Y-%m-%d),"
  echo "load average before the run: $LOAD."
  echo
  for window in day week; do echo "- $window: \`GET ${QUERIES[$window]}\`"; done
  echo
  echo "| database | window | requests/s | p50 | p99 | matching rows, page |"
  echo "|---|---|---|---|---|---|"
  cat "$work/summary"
} > bench/results/list-summary.md
cat bench/results/list-summary.md
