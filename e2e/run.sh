#!/usr/bin/env bash
# Runs every end-to-end suite under e2e/ (each folder with its own run.sh).
set -uo pipefail
cd "$(dirname "$0")"
status=0
for suite in */run.sh; do
  [ -x "$suite" ] || continue
  echo "--- e2e suite: ${suite%/run.sh}"
  "./$suite" || status=1
done
exit $status
