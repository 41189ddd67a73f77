#!/usr/bin/env bash
# Throughput of the client, order and staff lists of one tenant with 100,000 clients and
# 100,000 orders among twenty other tenants' data, on SQLite, measured with wrk on loopback.
#   bench/lists/scale-lists.sh DB [LABEL]
# DB: an SQLite file filled by bench/scale/generate.py (copied first, so one generated file
# serves several runs), with the generator's JSON line in DB.json. Writes
# bench/results/scale-lists-LABEL-*.txt (wrk's reports) and bench/results/scale-lists-LABEL.md.
set -euo pipefail
source "$(dirname "$0")/../catalog/serviceBench.sh"
source_db="$(realpath "${1:?usage: bench/lists/scale-lists.sh DB [LABEL]}")"
label="${2:-run}"
bench_prepare scale-lists
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-32}"
cp "$source_db" "$db"
"$server" migrate --db "sqlite:$db" >/dev/null
demo="$(tail -1 "$source_db.json")"
bench_demo_fields
bench_serve '{}'

count='import json,sys; b=json.load(sys.stdin); print("count", b.get("count"), "page", len(b.get("results", b)))'
figures='import json,sys; print(json.load(sys.stdin))'
bench_measure "scale-lists-$label" clients-page-1 "/v1/crm/clients/?page=1&page_size=20" "$count"
bench_measure "scale-lists-$label" clients-search-name "/v1/crm/clients/?page=1&page_size=20&search=%D0%90%D1%85%D0%BC%D0%B5%D1%82" "$count"
bench_measure "scale-lists-$label" clients-search-two-words "/v1/crm/clients/?page=1&page_size=20&search=%D0%BA%D0%B8%D0%BC%20%D0%B0%D0%B9" "$count"
bench_measure "scale-lists-$label" clients-search-digits "/v1/crm/clients/?page=1&page_size=20&search=12345" "$count"
bench_measure "scale-lists-$label" clients-page-2000 "/v1/crm/clients/?page=2000&page_size=20" "$count"
bench_measure "scale-lists-$label" clients-statistics "/v1/crm/clients/general/" "$figures"
bench_measure "scale-lists-$label" orders-page-1 "/v1/crm/requests/?page=1&page_size=20" "$count"
bench_measure "scale-lists-$label" orders-page-2000 "/v1/crm/requests/?page=2000&page_size=20" "$count"
bench_measure "scale-lists-$label" orders-search "/v1/crm/requests/?page=1&page_size=20&search=123" "$count"
bench_measure "scale-lists-$label" staff-page-1 "/v1/crm/users/?page=1&page_size=20" "$count"

{
  echo "# Client, order and staff lists at 100,000 clients and orders ($label)"
  echo
  echo "wrk (1 thread, $CONNECTIONS connections, $DURATION) on loopback, $(nproc) cores, $(date -u +%Y-%m-%d),"
  echo "load average before the run: $LOAD."
  echo
  echo "| list | requests/s | p50 | p99 | answer |"
  echo "|---|---|---|---|---|"
  cat "$work/summary"
} > "bench/results/scale-lists-$label.md"
cat "bench/results/scale-lists-$label.md"
