#!/usr/bin/env bash
# Installs everything Tovu needs on a fresh Debian 12 machine: Debian packages
# (with sudo when not root) and the client's npm packages. Safe to re-run: it
# only calls apt-get when a package is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # desktop host
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  libqt6webenginecore6-bin qt6-websockets-dev libgl-dev libbrotli-dev brotli
  libcups2-dev
  # service
  libboost-dev libboost-system-dev nlohmann-json3-dev libsqlite3-dev libpq-dev
  libsodium-dev libphonenumber-dev libssl-dev postgresql sqlite3 curl python3
  # client build and browser tests
  nodejs npm chromium
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth cups cups-client cups-daemon
  minisign wrk fonts-dejavu-core
  python3-djangorestframework gunicorn python3-psycopg2  # the list benchmark's peer (bench/scale)
)

missing=()
for pkg in "${DEBIAN_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# A newer Node.js may already be on the machine; keep it rather than Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}"); missing=("${missing[@]/npm/}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))

if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing Debian packages: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Client packages (exact versions from the lock file).
if [ ! -d client/node_modules ] || [ client/package-lock.json -nt client/node_modules/.package-lock.json ]; then
  (cd client && npm ci --no-audit --no-fund)
fi
if [ ! -d e2e/node_modules ] || [ e2e/package-lock.json -nt e2e/node_modules/.package-lock.json ]; then
  (cd e2e && npm ci --no-audit --no-fund)
fi
