#!/usr/bin/env bash
# Private PostgreSQL server for tests, on loopback, from Debian's packages.
#   pg.sh start <dir>   initialises (if needed) and starts a cluster in <dir>,
#                       prints its postgresql:// URL on standard output
#   pg.sh stop <dir>    stops it
# postgres refuses to run as root, so as root the cluster belongs to the
# "postgres" user and is driven through runuser.
set -euo pipefail
cmd="${1:-}"; dir="${2:-}"
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop <dir>" >&2; exit 2; }

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$bindir/pg_ctl" ] || { echo "PostgreSQL server binaries not found (install the postgresql package)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
data="$dir/data"; sock="$dir/sock"; log="$dir/postgres.log"

case "$cmd" in
start)
  mkdir -p "$sock"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir" "$sock"
  if [ ! -f "$data/PG_VERSION" ]; then
    as_owner "$bindir/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null \
          || shuf -i 20000-60000 -n 1)"
  as_owner "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $sock -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
  echo "$port" > "$dir/port"
  echo "postgresql://postgres@127.0.0.1:$port/postgres"
  ;;
stop)
  if [ -f "$data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$data" -m fast -w stop >/dev/null || true
  fi
  ;;
*) echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac
