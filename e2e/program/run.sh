#!/usr/bin/env bash
# Key flows inside the desktop program (build/host/tovu under Xvfb, its own engine) against the
# real service with the demo data: a new order with a client, a product and a period, saved and
# reopened.
set -uo pipefail
cd "$(dirname "$0")"
HOST="${TOVU_HOST_BINARY:-../../build/host/tovu}"
[ -x "$HOST" ] || { echo "program flows: $HOST is missing (build first: scripts/build.sh)" >&2; exit 1; }
exec timeout --kill-after=15 600 ../lib/runWithService.sh program
