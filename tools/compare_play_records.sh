#!/usr/bin/env bash
# Runs the same seeded robot plays and a scripted first session on two builds of the game and
# compares their `--dump-state` records byte for byte: a change meant to keep behaviour (a
# restructuring, a rename of internals) must leave every record as it was.
#   tools/compare_play_records.sh OLD_EXE NEW_EXE [SEED...]    (seeds default to 7 and 3)
# One level of each board mechanic, a challenge turn and tests/support/look.script are played on a
# fresh data folder each. Two things differ from run to run by design and are blanked before
# comparing: the store's time stamp `time_save_lives` (the wall clock at the first start), and the
# player's cloud key and the 128-bit keys a match write is sent under (both drawn from the system's
# secure source, not the seed).
# Exit status 1 names every record that differs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_EXE NEW_EXE [SEED...]" >&2; exit 2; }
old=$(realpath "$1") new=$(realpath "$2")
shift 2
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(7 3)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Path 1's groups: NORMAL 1-4, ANAGRAM 5, DROP 6-9, BUBBLES 11-14, SHOOTING 16-19, HERO 21-24,
# FIREWORKS 26-29.
runs=()
for seed in "${seeds[@]}"; do
  for level in 1:1 1:5 1:6 1:11 1:16 1:21 1:26; do
    runs+=("level_${level/:/_}_seed_$seed|--play $level --robot --seed $seed")
  done
  runs+=("turn_60_4_seed_$seed|--play-turn 60:4 --robot --seed $seed")
  runs+=("look_script_seed_$seed|--script $root/tests/support/look.script --seed $seed")
done

play() {  # EXE NAME ARGS...
  local exe=$1 name=$2
  shift 2
  local dir="$work/$(basename "$(dirname "$exe")")_$name"
  mkdir -p "$dir"
  # The script writes its screenshots into the working folder.
  (cd "$dir" && "$exe" --headless --data-dir "$dir/data" --dump-state "$@" 2>"$dir/stderr") |
    sed -E -e 's/"time_save_lives":[0-9.e+]+/"time_save_lives":0/g' -e 's/[A-Za-z0-9]{64,}/<random>/g' \
      -e 's/[0-9a-f]{32}/<random>/g' \
      >"$dir/record.json" || true
}

faults=0
for run in "${runs[@]}"; do
  name=${run%%|*}
  read -r -a args <<<"${run#*|}"
  play "$old" "old_$name" "${args[@]}"
  play "$new" "new_$name" "${args[@]}"
  a="$work/$(basename "$(dirname "$old")")_old_$name/record.json"
  b="$work/$(basename "$(dirname "$new")")_new_$name/record.json"
  if [ ! -s "$a" ]; then
    echo "$name: the old build wrote no record" >&2
    faults=1
  elif cmp -s "$a" "$b"; then
    echo "$name: identical ($(wc -c <"$a") bytes)"
  else
    echo "$name: DIFFERS" >&2
    diff <(tr ',' '\n' <"$a") <(tr ',' '\n' <"$b") | head -20 >&2 || true
    faults=1
  fi
done
exit $faults
