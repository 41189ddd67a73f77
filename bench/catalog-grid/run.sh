#!/usr/bin/env bash
# Frame rate of the booking schedule grid: 1,000 units over 366 days, scrolled diagonally in
# headless Chromium (Debian's /usr/bin/chromium), timed with requestAnimationFrame. The schedules
# resource is stubbed in the page. Writes bench/results/catalog-grid.json and catalog-grid.md.
#   bench/catalog-grid/run.sh            (needs client/node_modules and e2e/node_modules)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d /tmp/tovu-grid-bench.XXXXXX)"
trap 'rm -rf "$out"' EXIT
if ! BENCH_OUT="$out" client/node_modules/.bin/vite build --config bench/catalog-grid/vite.config.mjs >"$out.log" 2>&1; then
  cat "$out.log"; rm -f "$out.log"; exit 1
fi
rm -f "$out.log"
mkdir -p bench/results
status=0
BENCH_OUT="$out" node bench/catalog-grid/measure.mjs > bench/results/catalog-grid.json || status=$?
load="$(cut -d' ' -f1-3 /proc/loadavg)"
{
  echo "# Schedule grid frame rate"
  echo
  echo "1,000 units × 366 days, diagonal scrolling (50 px down and 25 px across per frame) for 10 s in"
  echo "headless Chromium $(/usr/bin/chromium --version 2>/dev/null | awk '{print $2}'), $(nproc) cores, load average $load while measuring."
  echo "Goal: the slowest half second stays at or above 50 frames a second."
  echo
  echo '```json'
  cat bench/results/catalog-grid.json
  echo '```'
} > bench/results/catalog-grid.md
cat bench/results/catalog-grid.md
exit $status
