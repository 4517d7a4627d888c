#!/usr/bin/env bash
# The database fixture run from a build folder inside a folder only its owner may enter (mode 700,
# as a clone in root's home or in mktemp -d): the cluster starts, answers on its port, and its
# stop removes the cluster's folder and the record of it.
set -euo pipefail
fixture=${1:?the fixture script}
private=$(mktemp -d)
trap '"$fixture" stop "$private/build/cloud_database" >/dev/null 2>&1 || true; rm -rf "$private"' EXIT
chmod 700 "$private"
dir=$private/build/cloud_database
fail() { echo "FAIL: $*" >&2; exit 1; }

"$fixture" start "$dir" || fail "the fixture did not start from $private"
[ -s "$dir/url" ] || fail "no url in $dir"
[ -s "$dir/cluster" ] || fail "no record of the cluster's folder in $dir"
cluster=$(cat "$dir/cluster")
case "$cluster" in "$private"/*) fail "the cluster is inside the private folder: $cluster" ;; esac
[ -d "$cluster/data" ] || fail "no cluster in $cluster"
port=$(sed -E 's/.*:([0-9]+)\/postgres$/\1/' "$dir/url")
bindir=$(dirname "$(ls -d /usr/lib/postgresql/*/bin/pg_isready 2>/dev/null | sort -V -r | head -1)")
[ -x "$bindir/pg_isready" ] || bindir=$(dirname "$(command -v pg_isready)")
"$bindir/pg_isready" -q -h 127.0.0.1 -p "$port" -t 10 || fail "nothing answers on port $port"

"$fixture" stop "$dir" || fail "the fixture did not stop"
[ ! -e "$cluster" ] || fail "the cluster's folder $cluster is still there after the stop"
[ ! -e "$dir/cluster" ] || fail "the record of the cluster is still there after the stop"
# A second stop finds nothing to do.
"$fixture" stop "$dir" || fail "a second stop failed"
echo "the fixture ran from a folder of mode 700 and cleaned up after itself"
