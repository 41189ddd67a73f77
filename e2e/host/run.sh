#!/usr/bin/env bash
# Page-level tests of the desktop program: the real window under a private
# Xvfb, driven over remote debugging. Each test file launches (and kills) its
# own program with isolated HOME/XDG folders.
set -euo pipefail
cd "$(dirname "$0")"
[ -x ../../build/host/tovu ] || [ -n "${TOVU_HOST_BINARY:-}" ] || { echo "build/host/tovu is missing; run scripts/build.sh" >&2; exit 1; }

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
display_file="$(mktemp)"
Xvfb -displayfd 4 -screen 0 1600x1000x24 -nolisten tcp 4>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

timeout --kill-after=10 600 node --test --test-concurrency=1 ${TOVU_E2E_TESTS:-tests/}
