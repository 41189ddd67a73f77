#!/usr/bin/env bash
# The service's suite: the test executable against SQLite, then against a
# private PostgreSQL started here (and stopped again, whatever happens).
set -uo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build}"
tests="$BUILD_DIR/server/tests/tovu-server-tests"
[ -x "$tests" ] || { echo "missing $tests (run scripts/build.sh)" >&2; exit 1; }

work="$(mktemp -d /tmp/tovu-server-tests.XXXXXX)"
chmod 755 "$work"
cleanup() { server/tests/pg.sh stop "$work/pg" >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

status=0
echo "--- service tests on SQLite"
TOVU_TEST_DB=sqlite "$tests" --gtest_brief=1 || status=1

echo "--- service tests on PostgreSQL"
if url="$(server/tests/pg.sh start "$work/pg")"; then
  TOVU_TEST_DB="$url" "$tests" --gtest_brief=1 || status=1
else
  echo "could not start PostgreSQL" >&2
  status=1
fi
exit $status
