#!/usr/bin/env bash
# Raw printing end to end: the real program (under its own Xvfb, started by the
# launcher) prints to a private CUPS scheduler whose queue writes into a local
# byte sink. Each test file starts and stops its own scheduler.
set -euo pipefail
cd "$(dirname "$0")"
[ -x ../../build/host/tovu ] || [ -n "${TOVU_HOST_BINARY:-}" ] || { echo "build/host/tovu is missing; run scripts/build.sh" >&2; exit 1; }
export PATH="$PATH:/usr/sbin"
command -v cupsd >/dev/null || { echo "cupsd is missing; run scripts/install-deps.sh" >&2; exit 1; }

timeout --kill-after=10 600 node --test --test-concurrency=1 tests/
