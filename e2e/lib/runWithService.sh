#!/usr/bin/env bash
# Runs one e2e suite of the client against the real service: starts the service on a
# temporary SQLite database on free ports, seeds the demo owner, runs the tests in
# e2e/<suite>/tests with node, and stops everything. Builds nothing (scripts/test.sh does).
# Usage: runWithService.sh <suite folder under e2e/>
set -uo pipefail
SUITE="$1"
cd "$(dirname "$0")/../$SUITE"
REPO="$(cd ../.. && pwd)"
BUILD_DIR="${BUILD_DIR:-$REPO/build}"
SERVER="${TOVU_SERVER_BINARY:-$BUILD_DIR/server/tovu-server}"
export TOVU_E2E_CLIENT_DIST="${TOVU_E2E_CLIENT_DIST:-$BUILD_DIR/client/dist}"

for need in "$SERVER" "$TOVU_E2E_CLIENT_DIST/index.html"; do
  if [ ! -e "$need" ]; then echo "$SUITE tests: $need is missing (build first: scripts/build.sh)"; exit 1; fi
done

WORK="$(mktemp -d /tmp/tovu-$SUITE-e2e.XXXXXX)"
SERVICE_PID=""
cleanup() {
  if [ -n "$SERVICE_PID" ] && kill -0 "$SERVICE_PID" 2>/dev/null; then
    kill "$SERVICE_PID" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$SERVICE_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$SERVICE_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

free_port() { node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'; }
API_PORT="$(free_port)"
PAGE_PORT="$(free_port)"
while [ "$PAGE_PORT" = "$API_PORT" ]; do PAGE_PORT="$(free_port)"; done
DB="sqlite:$WORK/tovu.db"

if ! DEMO="$("$SERVER" demo --db "$DB" 2>"$WORK/demo.log" | tail -n 1)"; then
  echo "$SUITE tests: tovu-server demo failed:"; cat "$WORK/demo.log"; exit 1
fi

"$SERVER" serve --listen "127.0.0.1:$API_PORT" --db "$DB" \
  --allowed-origins "http://127.0.0.1:$PAGE_PORT,tovu-app://localhost" \
  --throttle-auth 1000/min --dev >"$WORK/service.log" 2>&1 &
SERVICE_PID=$!

export TOVU_E2E_API_URL="http://127.0.0.1:$API_PORT"
for _ in $(seq 100); do
  node -e 'fetch(process.argv[1]).then(r=>process.exit(r.ok?0:1),()=>process.exit(1))' "$TOVU_E2E_API_URL/exists/" && break
  if ! kill -0 "$SERVICE_PID" 2>/dev/null; then echo "$SUITE tests: the service did not start:"; cat "$WORK/service.log"; exit 1; fi
  sleep 0.1
done

export TOVU_E2E_PAGE_PORT="$PAGE_PORT" TOVU_E2E_DEMO="$DEMO" TOVU_E2E_SERVICE_LOG="$WORK/service.log"
# TOVU_E2E_TESTS narrows the run to some files (paths relative to the suite folder).
node --test --test-concurrency=1 ${TOVU_E2E_TESTS:-tests/}
status=$?
if [ $status -ne 0 ]; then echo "--- service log (tail)"; tail -n 40 "$WORK/service.log"; fi
exit $status
