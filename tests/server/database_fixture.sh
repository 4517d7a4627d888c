#!/usr/bin/env bash
# Starts or stops the PostgreSQL cluster the service tests run against:
#   database_fixture.sh start DIR    a fresh cluster on a free loopback port; DIR/url names it
#   database_fixture.sh stop DIR     stops it and removes its folder
# DIR (in the build tree) holds only what the tests read: the url, and `cluster`, the path of the
# cluster's own folder. That folder is made under the system's temporary folder, not in the build
# tree: run as root, the cluster belongs to the postgres user (PostgreSQL refuses to run as root),
# which cannot enter a clone kept in a folder only its owner may enter (root's home, mktemp -d).
# The cluster trades durability for speed (no fsync): it holds nothing but test data.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?the folder of the url}

say() { echo "database_fixture: $*" >&2; }

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$d/initdb" ] && { bindir=$d; break; }
done
if [ -z "$bindir" ]; then
  command -v initdb >/dev/null || { say "no initdb; install postgresql"; exit 1; }
  bindir=$(dirname "$(command -v initdb)")
fi

owner=$(id -un)
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin postgres
  owner=postgres
  as_owner=(runuser -u postgres --)
fi

# The cluster's tools run from inside its folder: they change back to the folder they were
# started in, which its owner may not be able to enter.
in_cluster() { (cd "$1" && "${as_owner[@]}" "${@:2}"); }

# Stops the cluster that DIR/cluster names, if any, and removes its folder and the record.
stop_recorded() {
  [ -f "$dir/cluster" ] || return 0
  local cluster
  cluster=$(cat "$dir/cluster")
  # Only a folder this fixture made is removed.
  case "$cluster" in
    */wendrake-test-database.*) ;;
    *) say "$dir/cluster names '$cluster', which this fixture did not make; it is left alone"; rm -f "$dir/cluster"; return 0 ;;
  esac
  if [ -f "$cluster/data/postmaster.pid" ]; then
    in_cluster "$cluster" "$bindir/pg_ctl" -D "$cluster/data" -m "${1:-fast}" -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$cluster"
  rm -f "$dir/cluster"
}

# A temporary folder the cluster's owner can enter: $TMPDIR when it can, else /tmp.
temp_root() {
  local t
  for t in "${TMPDIR:-}" /tmp /var/tmp; do
    [ -n "$t" ] && [ -d "$t" ] || continue
    if [ ${#as_owner[@]} -eq 0 ] || "${as_owner[@]}" test -x "$t" 2>/dev/null; then
      echo "$t"
      return 0
    fi
  done
  return 1
}

case "$action" in
  start)
    stop_recorded immediate
    rm -rf "$dir"
    mkdir -p "$dir"
    root=$(temp_root) || { say "no temporary folder that the user '$owner' can enter (TMPDIR, /tmp, /var/tmp)"; exit 1; }
    cluster=$(mktemp -d "$root/wendrake-test-database.XXXXXX")
    printf '%s\n' "$cluster" > "$dir/cluster"
    password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
    (umask 077 && printf '%s\n' "$password" > "$cluster/password")
    if [ ${#as_owner[@]} -gt 0 ]; then chown -R postgres "$cluster"; fi
    if ! in_cluster "$cluster" test -w "$cluster"; then
      say "the user '$owner' cannot write to the cluster folder $cluster"
      exit 1
    fi
    if ! in_cluster "$cluster" "$bindir/initdb" -D "$cluster/data" -U wendrake --auth=scram-sha-256 \
        --pwfile="$cluster/password" -E UTF8 --locale=C.UTF-8 >"$cluster/initdb.log" 2>&1; then
      say "initdb failed, as the user '$owner', in $cluster:"
      cat "$cluster/initdb.log" >&2
      exit 1
    fi
    rm -f "$cluster/password"
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
      port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
      if in_cluster "$cluster" "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 -o \
          "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
          start >/dev/null 2>&1; then
        (umask 077 && printf 'postgresql://wendrake:%s@127.0.0.1:%s/postgres\n' "$password" "$port" > "$dir/url")
        exit 0
      fi
    done
    say "PostgreSQL ($bindir) did not start as the user '$owner' in $cluster after 10 ports; its log:"
    cat "$cluster/server.log" >&2 2>/dev/null || say "(no log was written)"
    exit 1
    ;;
  stop)
    # Already stopped (a repeated run, or a start that failed) is not an error.
    stop_recorded fast
    ;;
  *) echo "usage: database_fixture.sh start|stop DIR" >&2; exit 2 ;;
esac
