#!/usr/bin/env bash
# Runs every test suite of Tovu: installs what is missing, builds everything,
# then the client's unit tests, the host's tests (real window under Xvfb),
# the service's tests (SQLite and a private PostgreSQL) and the browser tests.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh || exit 1
scripts/build.sh || exit 1

passed=0; failed=0; failures=()
run_suite() {
  local name="$1"; shift
  echo "=== suite: $name"
  if "$@"; then passed=$((passed + 1)); echo "=== $name: passed"
  else failed=$((failed + 1)); failures+=("$name"); echo "=== $name: FAILED"; fi
}

run_suite client-unit bash -c 'cd client && npm test --silent'
[ -x host/tests/run.sh ]   && run_suite host   host/tests/run.sh
[ -x server/tests/run.sh ] && run_suite server server/tests/run.sh
[ -x e2e/run.sh ]          && run_suite e2e    e2e/run.sh

echo
[ ${#failures[@]} -gt 0 ] && echo "failed suites: ${failures[*]}"
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
