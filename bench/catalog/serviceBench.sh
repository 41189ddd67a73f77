# Shared steps of the catalogue benchmarks: sourced, not run. Each benchmark seeds its own
# SQLite database in "$work", then serves it, signs in and measures its queries with wrk.

# Checks the tools, makes the work folder and stops the service on exit. $1 names the folder.
bench_prepare() {
  cd "$(dirname "$0")/../.."
  server="${BUILD_DIR:-build}/server/tovu-server"
  [ -x "$server" ] || { echo "missing $server (run scripts/build.sh)" >&2; exit 1; }
  for tool in wrk sqlite3 curl; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
  done
  mkdir -p bench/results
  work="$(mktemp -d "/tmp/tovu-$1-bench.XXXXXX")"; chmod 755 "$work"
  pid=""
  trap bench_cleanup EXIT
  PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
  db="$work/bench.db"
}

bench_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}

# Reads the demo owner's tenant and sign-in from the JSON line `tovu-server demo` printed.
bench_demo_fields() {
  field() { python3 -c "import json,sys; print(json.load(sys.stdin)[\"$1\"])" <<<"$demo"; }
  tenant="$(field tenant_id)"; email="$(field email)"; password="$(field password)"
}

# Serves the database without throttling, signs in, sets "auth" (curl and wrk headers) and
# stores the filter JSON $1 under the key "filter_1", as the order editor does first.
bench_serve() {
  "$server" serve --db "sqlite:$db" --listen "127.0.0.1:$PORT" --access-log off --throttle-user 0 --throttle-anon 0 \
    2>"$work/server.log" &
  pid=$!
  for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$PORT/exists/" && break; sleep 0.1; done
  access="$(curl -s -X POST "http://127.0.0.1:$PORT/v1/auth/login/" -H 'Content-Type: application/json' \
    -d "{\"username\":\"$email\",\"password\":\"$password\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["access"])')"
  auth=(-H "Authorization: Bearer $access" -H "X-Tenant-Id: $tenant")
  curl -s -o /dev/null "${auth[@]}" -H 'Content-Type: application/json' -X POST "http://127.0.0.1:$PORT/v1/crm/filters/" \
    -d "{\"key\":\"filter_1\",\"filter\":$1}"
  LOAD="$(cut -d' ' -f1-3 /proc/loadavg)"
  : > "$work/summary"
}

# Measures GET $3 with wrk into bench/results/$1-$2.txt and adds a summary row; $4 is a Python
# check that reads one answer and prints what it holds (shown beside the figures).
bench_measure() {
  local prefix="$1" name="$2" query="$3" check
  check="$(curl -s "${auth[@]}" "http://127.0.0.1:$PORT$query" | python3 -c "$4")"
  local report="bench/results/$prefix-$name.txt"
  { echo "GET $query"; wrk -t1 -c"$CONNECTIONS" -d"$DURATION" --latency "${auth[@]}" "http://127.0.0.1:$PORT$query"; } > "$report"
  local rps p50 p99
  rps="$(awk '/Requests\/sec/ {print $2}' "$report")"
  p50="$(awk '$1 == "50%" {print $2}' "$report")"
  p99="$(awk '$1 == "99%" {print $2}' "$report")"
  echo "| $name | $rps | $p50 | $p99 | $check |" >> "$work/summary"
  echo "$name: $rps requests/s, p50 $p50, p99 $p99 ($check)"
}
