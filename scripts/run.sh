#!/usr/bin/env bash
# Runs the product: builds what is out of date, starts the service on SQLite in
# the user's data folder with a fresh demo tenant, and opens the desktop program
# pointed at it. Closing the program stops the service.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

DATA_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/tovu-server"
PORT="${TOVU_PORT:-8787}"
DB="sqlite:$DATA_DIR/tovu.db"
mkdir -p "$DATA_DIR"

build/server/tovu-server serve --listen "127.0.0.1:$PORT" --db "$DB" &
SERVER_PID=$!
trap 'kill $SERVER_PID 2>/dev/null || true' EXIT

for _ in $(seq 1 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null && break
  sleep 0.2
done

# Every run gets a demo tenant of its own; sign in with what is printed here.
echo "Demo account (sign in with these):"
build/server/tovu-server demo --db "$DB"

build/host/tovu --api-url "http://127.0.0.1:$PORT" "$@"
