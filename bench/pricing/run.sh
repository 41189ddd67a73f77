#!/usr/bin/env bash
# Speed of both price engines on one order of 200 lines with 10 discount rows
# (bench/pricing/order-200-lines.json, written by makeOrder.mjs). Goals: under 5 ms in the
# browser (Debian's headless Chromium), under 1 ms in the service. Writes
# bench/results/pricing-service.txt, pricing-browser.json and pricing-summary.md.
#   bench/pricing/run.sh          (needs scripts/build.sh first; client and e2e npm installs)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build}"
mkdir -p bench/results
work="$(mktemp -d /tmp/tovu-pricing-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
LOAD="$(cut -d' ' -f1-3 /proc/loadavg)"

echo "--- service engine (Google Benchmark)"
cmake --build "$BUILD_DIR" --target tovu-pricing-bench >/dev/null
"$BUILD_DIR/bench/pricing/tovu-pricing-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/service.json" --benchmark_out_format=json | tee bench/results/pricing-service.txt

echo "--- browser engine (headless Chromium)"
client/node_modules/.bin/rolldown client/src/rentals/pricing/index.ts --format iife --name TovuPricing \
  --file "$work/pricing.js" >/dev/null
node bench/pricing/browserBench.mjs "$work/pricing.js" bench/pricing/order-200-lines.json \
  | tee bench/results/pricing-browser.json

python3 - "$work/service.json" bench/results/pricing-browser.json "$LOAD" > bench/results/pricing-summary.md <<'PY'
import json, sys, datetime, os
service = json.load(open(sys.argv[1]))
browser = json.load(open(sys.argv[2]))
def median(name, key):
    for b in service["benchmarks"]:
        if b["name"] == f"{name}_median":
            return b[key] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
ok = lambda value, goal: "yes" if value < goal else "NO"
print("# Price engine speed\n")
print(f"One order of 200 lines with 10 discount rows (bench/pricing/order-200-lines.json), "
      f"{os.cpu_count()} cores shared with other work, {datetime.date.today()}, "
      f"load average before the run: {sys.argv[3]}.\n")
print("| engine | measure | median wall ms | median CPU ms | goal ms | met |")
print("|---|---|---|---|---|---|")
wall, cpu = median("PriceOrder", "real_time"), median("PriceOrder", "cpu_time")
print(f"| service (C++) | priceOrder | {wall:.4f} | {cpu:.4f} | 1 | {ok(cpu, 1)} |")
print(f"| service (C++) | JSON in, priceOrder, JSON out | {median('PriceOrderWithJson', 'real_time'):.4f} "
      f"| {median('PriceOrderWithJson', 'cpu_time'):.4f} | | |")
print(f"| service (C++) | period for an amount (binary search) | {median('PeriodForAmount', 'real_time'):.3f} "
      f"| {median('PeriodForAmount', 'cpu_time'):.3f} | | |")
print(f"| browser (Chromium) | priceOrder | {browser['medianMs']:.3f} | | 5 | {ok(browser['medianMs'], 5)} |")
print(f"| browser (Chromium) | priceOrder, 95th percentile | {browser['p95Ms']:.3f} | | | |")
print(f"| browser (Chromium) | period for an amount (binary search) | {browser['periodForAmountMs']:.3f} | | | |")
print(f"\nBrowser: {browser['userAgent']}, {browser['runs']} runs after 200 warm-up runs; the page's "
      "clock is coarse (0.1 ms). The service's goal is judged on CPU time: on a loaded machine the "
      "wall time also counts the waits for a free core.")
PY
cat bench/results/pricing-summary.md
