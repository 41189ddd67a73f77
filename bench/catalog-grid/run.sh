#!/usr/bin/env bash
# Frame rate of the booking schedule grid: 1,000 units over 366 days, scrolled diagonally and
# timed with requestAnimationFrame, in two engines one after the other (so both see the same
# machine load): Debian's headless Chromium, and the desktop program's own web view
# (build/host/tovu under Xvfb, Chromium 102). The schedules resource is stubbed in the page.
# Writes bench/results/catalog-grid.json (Chromium), catalog-grid-program.json and catalog-grid.md.
#   bench/catalog-grid/run.sh            (needs client/node_modules, e2e/node_modules, build/host/tovu)
#   BENCH_ENGINES=chromium|program       one engine only
set -uo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d /tmp/tovu-grid-bench.XXXXXX)"
trap 'rm -rf "$out"' EXIT
if ! BENCH_OUT="$out" client/node_modules/.bin/vite build --config bench/catalog-grid/vite.config.mjs >"$out.log" 2>&1; then
  cat "$out.log"; rm -f "$out.log"; exit 1
fi
rm -f "$out.log"
mkdir -p bench/results
status=0
declare -A file=([chromium]=catalog-grid.json [program]=catalog-grid-program.json)
declare -A load
for engine in ${BENCH_ENGINES:-chromium program}; do
  load[$engine]="$(cut -d' ' -f1-3 /proc/loadavg)"
  BENCH_OUT="$out" BENCH_ENGINE="$engine" node bench/catalog-grid/measure.mjs > "bench/results/${file[$engine]}" || status=1
done
figure() { node -e 'const r=JSON.parse(require("fs").readFileSync(process.argv[1],"utf8"));console.log(`| ${r.engine} | ${r.viewport} | ${r.average_fps} | ${r.slowest_half_second_fps} | ${r.p99_frame_ms} | ${r.main_thread_task_ms} | ${process.argv[2]} |`)' "bench/results/$1" "$2"; }
{
  echo "# Schedule grid frame rate"
  echo
  echo "1,000 units × 366 days, diagonal scrolling (50 px down and 25 px across per frame) for 10 s,"
  echo "on $(nproc) cores. Goal: the slowest half second stays at or above 50 frames a second."
  echo
  echo "| engine | viewport | average fps | slowest half second fps | p99 frame ms | main thread busy ms | load average |"
  echo "|---|---|---|---|---|---|---|"
  for engine in chromium program; do
    [ -s "bench/results/${file[$engine]}" ] && figure "${file[$engine]}" "${load[$engine]:-earlier run}"
  done
  for engine in chromium program; do
    [ -s "bench/results/${file[$engine]}" ] || continue
    echo
    echo "${file[$engine]}:"
    echo
    echo '```json'
    cat "bench/results/${file[$engine]}"
    echo '```'
  done
  [ -f bench/catalog-grid/NOTES.md ] && { echo; cat bench/catalog-grid/NOTES.md; }
} > bench/results/catalog-grid.md
cat bench/results/catalog-grid.md
exit $status
