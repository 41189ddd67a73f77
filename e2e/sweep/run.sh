#!/usr/bin/env bash
# Screen sweep: every built screen of the desktop program (build/host/tovu under Xvfb) in Russian
# and English against the real service with the demo data. Screenshots of failing screens and
# the report go to a temporary folder that is kept and named at the end.
set -uo pipefail
cd "$(dirname "$0")"
HOST="${TOVU_HOST_BINARY:-../../build/host/tovu}"
[ -x "$HOST" ] || { echo "sweep: $HOST is missing (build first: scripts/build.sh)" >&2; exit 1; }
export TOVU_SWEEP_SHOTS="${TOVU_SWEEP_SHOTS:-$(mktemp -d /tmp/tovu-sweep.XXXXXX)}"
timeout --kill-after=15 1200 ../lib/runWithService.sh sweep
status=$?
echo "sweep: report and screenshots in $TOVU_SWEEP_SHOTS"
exit $status
