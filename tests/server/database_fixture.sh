#!/usr/bin/env bash
# Starts or stops the PostgreSQL cluster the service tests run against, in a folder of its own:
#   database_fixture.sh start DIR    a fresh cluster on a free loopback port; DIR/url names it
#   database_fixture.sh stop DIR
# PostgreSQL refuses to run as root: run as root, the cluster belongs to the postgres user.
# The cluster trades durability for speed (no fsync): it holds nothing but test data.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?the cluster folder}

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$d/initdb" ] && { bindir=$d; break; }
done
if [ -z "$bindir" ]; then
  command -v initdb >/dev/null || { echo "database_fixture: no initdb; install postgresql" >&2; exit 1; }
  bindir=$(dirname "$(command -v initdb)")
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin postgres
  as_owner=(runuser -u postgres --)
fi

case "$action" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
    umask 077
    printf '%s\n' "$password" > "$dir/password"
    if [ ${#as_owner[@]} -gt 0 ]; then chown -R postgres "$dir"; fi
    "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U wendrake --auth=scram-sha-256 --pwfile="$dir/password" \
      -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/password"
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
      port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
      if "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o \
          "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
          start >/dev/null 2>&1; then
        printf 'postgresql://wendrake:%s@127.0.0.1:%s/postgres\n' "$password" "$port" > "$dir/url"
        exit 0
      fi
    done
    echo "database_fixture: PostgreSQL did not start; see $dir/server.log" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
    ;;
  stop)
    # Already stopped (a repeated run, or a start that failed) is not an error.
    [ -f "$dir/data/postmaster.pid" ] || exit 0
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    ;;
  *) echo "usage: database_fixture.sh start|stop DIR" >&2; exit 2 ;;
esac
