#!/usr/bin/env bash
# Runs the product: builds what is out of date, then opens the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/host/tovu "$@"
