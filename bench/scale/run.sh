#!/usr/bin/env bash
# Every list route at scale: requests per second and p50/p99 under 32 connections (wrk on
# loopback), statements per request, on SQLite and on PostgreSQL with one and with two service
# processes, over the data of bench/scale/generate.py (one tenant with 100,000 clients, units
# and orders among twenty others). A Django REST Framework peer over the same clients rows
# (gunicorn, Debian's packages) is measured in the same run and the table gives our ratio.
#   bench/scale/run.sh [sqlite|postgres|all]   (default all; needs scripts/build.sh and
#                                                scripts/install-deps.sh first)
# DURATION (default 5s) per scenario, CONNECTIONS (32), SCALE (1: full size; 0.1 to try it out).
# Writes bench/results/scale-<database>.txt (wrk's figures) and bench/results/scale-summary.md.
# Not part of scripts/test.sh: it takes about ten minutes and the whole machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
server="${TOVU_SERVER_BINARY:-${BUILD_DIR:-build}/server/tovu-server}"
which="${1:-all}"
DURATION="${DURATION:-5s}"
CONNECTIONS="${CONNECTIONS:-32}"
SCALE="${SCALE:-1}"
PY=/usr/bin/python3   # Debian's, where Django and its REST framework are installed
[ -x "$server" ] || { echo "missing $server (run scripts/build.sh)" >&2; exit 1; }
for tool in wrk curl psql gunicorn; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
"$PY" -c 'import rest_framework' 2>/dev/null || { echo "Django REST framework is missing (scripts/install-deps.sh)" >&2; exit 1; }

mkdir -p bench/results
work="$(mktemp -d /tmp/tovu-scale-bench.XXXXXX)"; chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  server/tests/pg.sh stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { "$PY" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
json_field() { "$PY" -c "import json,sys; print(json.load(sys.stdin)$1)"; }
wait_http() { for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$1/" && return; sleep 0.1; done; }

serve() {  # $1 database URL; starts a service process listening on $started
  started="$(free_port)"
  "$server" serve --db "$1" --listen "127.0.0.1:$started" --access-log off --throttle-user 0 --throttle-anon 0 \
    >/dev/null 2>>"$work/server.log" &
  pids+=($!)
  wait_http "$started"
}

peer() {  # $1 database URL; starts the peer listening on $started
  started="$(free_port)"
  TOVU_PEER_DB="$1" gunicorn --chdir bench/scale/peer --workers 5 --bind "127.0.0.1:$started" --log-level warning \
    wsgi:application >/dev/null 2>>"$work/peer.log" &
  pids+=($!)
  wait_http "$started"
}

stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  pids=()
}

signin() {  # $1 port; sets auth (curl and wrk headers)
  local access
  access="$(curl -s -X POST "http://127.0.0.1:$1/v1/auth/login/" -H 'Content-Type: application/json' \
    -d "{\"username\":\"$email\",\"password\":\"$password\"}" | json_field '["access"]')"
  auth=(-H "Authorization: Bearer $access" -H "X-Tenant-Id: $tenant")
}

# Route, a search typed into it, and the share of its pages where the deep page lies.
ROUTES=(
  "clients|/v1/crm/clients/|Ахметов"
  "products|/v1/crm/groups/|Sony"
  "units|/v1/crm/inventories/|P-00042"
  "orders|/v1/crm/requests/|Ахметов"
  "sets|/v1/crm/inventories/sets/|Canon"
  "services|/v1/crm/services/|Доставка"
  "tariffs|/v1/crm/tarifs/|Неделя"
  "users|/v1/crm/users/|Айдар"
)
quote() { "$PY" -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1"; }

# The three requests of a route: page 1, a search, a page three quarters of the way down.
scenarios() {  # $1 port, $2 path, $3 search; prints "scenario url" lines
  local count pages deep
  count="$(curl -s "${auth[@]}" "http://127.0.0.1:$1$2?page=1&pageSize=20" | json_field '["count"]')"
  pages=$(( (count + 19) / 20 )); deep=$(( pages * 3 / 4 )); [ "$deep" -ge 2 ] || deep=$pages
  echo "page-1 $2?page=1&pageSize=20"
  echo "search $2?page=1&pageSize=20&search=$(quote "$3")"
  echo "deep $2?page=$deep&pageSize=20"
}

# Measures one URL on the ports $1 (comma separated); prints "rps p50 p99".
measure() {
  local ports="$1" url="$2" report="$work/wrk.txt" threads
  threads=$(( $(tr ',' '\n' <<<"$ports" | wc -l) )); [ "$threads" -ge 2 ] || threads=2
  # Warm: the peer's workers load their framework on their first requests.
  for p in ${ports//,/ }; do for _ in $(seq 10); do curl -s -o /dev/null "${auth[@]}" "http://127.0.0.1:$p$url"; done; done
  TOVU_PORTS="$ports" wrk -t"$threads" -c"$CONNECTIONS" -d"$DURATION" --latency -s bench/scale/twoServices.lua \
    "${auth[@]}" "http://127.0.0.1:${ports%%,*}$url" > "$report"
  { echo "GET $url (ports $ports)"; cat "$report"; } >> "$raw"
  local errors; errors="$(awk '/Non-2xx/ {print $4}' "$report")"
  [ -z "$errors" ] || echo "warning: $errors answers were not 2xx for $url" >&2
  echo "$(awk '/Requests\/sec/ {print $2}' "$report") $(awk '$1 == "50%" {print $2}' "$report") $(awk '$1 == "99%" {print $2}' "$report")"
}

# Statements per request, from PostgreSQL's statement statistics over ten requests.
statements() {  # $1 port, $2 url
  [ -n "${pgurl:-}" ] || { echo "-"; return; }
  sleep 2   # the previous scenario's last queued requests finish first
  psql -qAtX "$pgurl" -c "SELECT pg_stat_statements_reset()" >/dev/null
  for _ in $(seq 10); do curl -s -o /dev/null "${auth[@]}" "http://127.0.0.1:$1$2"; done
  psql -qAtX "$pgurl" -c "SELECT round(COALESCE(SUM(calls), 0) / 10.0, 1) FROM pg_stat_statements
                          WHERE query NOT LIKE '%pg_stat_statements%'"
}

run_database() {  # $1 name, $2 database URL
  local name="$1" url="$2" demo port ports peerport
  raw="bench/results/scale-$name.txt"; : > "$raw"
  echo "== $name: generating (scale $SCALE)"
  demo="$("$PY" bench/scale/generate.py --db "$url" --server "$server" --scale "$SCALE" | tail -1)"
  tenant="$(json_field '["tenant_id"]' <<<"$demo")"; email="$(json_field '["email"]' <<<"$demo")"
  password="$(json_field '["password"]' <<<"$demo")"
  serve "$url"; port="$started"
  signin "$port"
  local layouts=("1|$port")
  if [ "$name" = postgres ]; then serve "$url"; layouts+=("2|$port,$started"); fi
  peer "$url"; peerport="$started"
  local route label path search scenario target figures q layout processes peerfigures ratio
  for route in "${ROUTES[@]}"; do
    IFS='|' read -r label path search <<<"$route"
    while read -r scenario target; do
      q="$(statements "$port" "$target")"
      for layout in "${layouts[@]}"; do
        IFS='|' read -r processes ports <<<"$layout"
        figures="$(measure "$ports" "$target")"
        peerfigures="- - -"; ratio="-"
        if [ "$label" = clients ] && [ "$processes" = 1 ]; then
          local saved=("${auth[@]}"); auth=(-H "X-Tenant-Id: $tenant")
          peerfigures="$(measure "$peerport" "$target")"
          auth=("${saved[@]}")
          ratio="$("$PY" -c 'import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f"{a / b:.1f}×" if b else "-")' \
            "${figures%% *}" "${peerfigures%% *}")"
        fi
        read -r rps p50 p99 <<<"$figures"
        read -r prps pp50 pp99 <<<"$peerfigures"
        printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$processes" "$label" "$scenario" \
          "$rps" "$p50" "$p99" "$q" "$prps" "$pp99" "$ratio" | tee -a "$work/summary"
      done
    done < <(scenarios "$port" "$path" "$search")
  done
  stop_all
}

LOAD="$(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/summary"
if [ "$which" = all ] || [ "$which" = sqlite ]; then pgurl=""; run_database sqlite "sqlite:$work/scale.db"; fi
if [ "$which" = all ] || [ "$which" = postgres ]; then
  base="$(server/tests/pg.sh start "$work/pg")"
  # Statement statistics need their library loaded at start.
  psql -qX "$base" -c "ALTER SYSTEM SET shared_preload_libraries = 'pg_stat_statements'" >/dev/null
  server/tests/pg.sh stop "$work/pg" >/dev/null
  base="$(server/tests/pg.sh start "$work/pg")"
  psql -qX "$base" -c "CREATE DATABASE scale" >/dev/null
  pgurl="${base%/*}/scale"
  psql -qX "$pgurl" -c "CREATE EXTENSION pg_stat_statements" >/dev/null
  run_database postgres "$pgurl"
fi

{
  echo "# List routes at scale"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD), load before the run: $LOAD"
  echo "(2 cores shared with other work). wrk, $CONNECTIONS connections, $DURATION per scenario; data of"
  echo "bench/scale/generate.py at scale $SCALE: one tenant with 100,000 clients, 5,000 products, 100,000 units,"
  echo "100,000 orders of 2 lines, 500 sets, 200 services, 100 staff, among 20 other tenants."
  echo "Statements per request are counted by PostgreSQL (the SQLite service runs the same statements)."
  echo "The peer (Django REST framework under gunicorn, 5 workers) lists the same clients rows with the same"
  echo "fields, paging, search and ordering; it checks no sign-in (ours checks the token and the membership)."
  echo
  echo "| database | processes | route | scenario | req/s | p50 | p99 | statements/req | peer req/s | peer p99 | ours/peer |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|"
  cat "$work/summary"
  echo
  echo "Goals: ours at least 10× the peer; on SQLite page 1 ≥ 2,000 req/s, searches ≥ 500, deep pages ≥ 1,000;"
  echo "p99 under 50 ms."
} > bench/results/scale-summary.md
echo "wrote bench/results/scale-summary.md"
