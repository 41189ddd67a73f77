#!/usr/bin/env bash
# Cold start of the desktop program to its sign-in form, against a bare page of the
# same engine, side by side under a private Xvfb, with the program pointed at a real
# service (SQLite, demo data). Writes bench/results/coldstart.md (and .json).
#   bench/coldstart/run.sh [runs]       (default 9; needs scripts/build.sh first)
# TOVU_HOST_BINARY and TOVU_SERVER_BINARY choose other binaries.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-9}"
BUILD_DIR="${BUILD_DIR:-build}"
tovu="${TOVU_HOST_BINARY:-$BUILD_DIR/host/tovu}"
server="${TOVU_SERVER_BINARY:-$BUILD_DIR/server/tovu-server}"
for need in "$tovu" "$server"; do [ -x "$need" ] || { echo "missing $need (run scripts/build.sh)" >&2; exit 1; }; done

cmake -S bench/coldstart -B "$BUILD_DIR/bench-coldstart" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR/bench-coldstart" >/dev/null
bare="$BUILD_DIR/bench-coldstart/bare-page"

work="$(mktemp -d /tmp/tovu-coldstart.XXXXXX)"
xvfb_pid=""; service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
"$server" demo --db "sqlite:$work/tovu.db" >/dev/null 2>&1
"$server" serve --listen "127.0.0.1:$port" --db "sqlite:$work/tovu.db" --allowed-origins "tovu-app://localhost" \
  >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/exists/" >/dev/null && break; sleep 0.1; done

display_file="$work/display"
Xvfb -displayfd 4 -screen 0 1600x1000x24 -nolisten tcp 4>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"

mkdir -p bench/results
node bench/coldstart/coldstart.mjs "$bare" "$tovu" "http://127.0.0.1:$port" "$runs" >bench/results/coldstart.json
node -e '
const r = require(process.argv[1]);
const s = r.summary;
const row = (name, label) => `| ${label} | ${s[name].median} | ${s[name].min}–${s[name].max} | ${s[name].max - s[name].min} | ${s[name].startToNavigationMedian} | ${s[name].runs.join(", ")} |`;
const t = r.tovuSample.timings;
console.log(`# Cold start to the sign-in form

${new Date().toISOString().slice(0, 10)}, ${s.tovu.runs.length} runs each, alternating, under Xvfb (software drawing), 2 shared cores.
Time from process start to the form drawn (ms). Produced by bench/coldstart/run.sh.

| program | median | range | spread | start → navigation | runs |
|---|---|---|---|---|---|
${row("bare", "bare page, same engine")}
${row("tovu", "tovu, signed out, real service")}

Above the bare page: **${s.tovu.median - s.bare.median} ms** (median against median).

The median run of tovu step by step (from process start; watched from ${r.tovuSample.attachedMs} ms on):
${r.tovuSample.steps.map((x) => `- ${x}`).join("\n")}

One run of tovu (the median one), milliseconds from navigation start: response end ${t.responseEnd},
DOMContentLoaded ${t.domContentLoaded}, load ${t.load}, first contentful paint ${t.firstContentfulPaint};
form drawn ${r.tovuSample.ms - r.tovuSample.startToNavigation} after navigation, navigation ${r.tovuSample.startToNavigation} after process start.
Interface component style sheets generated in the page on the way: ${t.generatedStyles}.

`);' "$PWD/bench/results/coldstart.json" >bench/results/coldstart.md
cat bench/results/coldstart.md
