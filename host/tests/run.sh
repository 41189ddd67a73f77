#!/usr/bin/env bash
# Host unit tests (GoogleTest through ctest). Builds them if needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target tovu-host-tests
ctest --test-dir "$BUILD_DIR/host" --output-on-failure --timeout 60
