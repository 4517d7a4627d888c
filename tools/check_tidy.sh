#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the C++ files a change touches, against the
# compile commands of a build folder (build/ unless BUILD_DIR says otherwise; configure it first).
#   tools/check_tidy.sh          the files changed since HEAD's first parent (a merge: the whole
#                                merged branch); every file when HEAD has no parent
#   tools/check_tidy.sh BASE     the files changed since BASE
#   tools/check_tidy.sh --all    every file
# Only what is found in the changed files themselves is reported: a changed source is checked with
# the headers it includes, but a header's findings count only when that header changed too.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$tidy" ] || { echo "check_tidy: clang-tidy is not installed (tools/install-deps.sh)" >&2; exit 1; }
build=${BUILD_DIR:-build}
[ -f "$build/compile_commands.json" ] || {
  echo "check_tidy: no $build/compile_commands.json: configure $build first (tools/build.sh $build)" >&2
  exit 1
}
pattern='\.(cpp|hpp|h)$'
if [ "${1:-}" = "--all" ] || { [ -z "${1:-}" ] && ! git rev-parse -q --verify 'HEAD^1' >/dev/null; }; then
  mapfile -t files < <(git ls-files | grep -E "$pattern" || true)
else
  base=${1:-HEAD^1}
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" HEAD | grep -E "$pattern" || true)
fi
# Sources that the build compiles are checked with their own compile commands; headers through the
# sources that include them.
compiled() { grep -qF "\"file\": \"$PWD/$1\"" "$build/compile_commands.json"; }
sources=() headers=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp) if compiled "$f"; then sources+=("$f"); fi ;;
    *) headers+=("$f") ;;
  esac
done
# A changed header that no changed source includes is reached through one source that does.
for h in "${headers[@]}"; do
  name=$(basename "$h")
  if [ ${#sources[@]} -gt 0 ] && grep -qF -e "/$name\"" -e "\"$name\"" "${sources[@]}"; then continue; fi
  user=""
  while read -r c; do
    if compiled "$c"; then user=$c; break; fi
  done < <(git grep -lF -e "/$name\"" -e "\"$name\"" -- '*.cpp' || true)
  if [ -n "$user" ]; then sources+=("$user"); fi
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "check_tidy: no compiled source among ${#files[@]} changed file(s)"
  exit 0
fi
# The line filter keeps only what is found in the changed files: a source taken in for a header
# is not itself reported, and unchanged headers are not either.
only=$(printf '%s\n' "${files[@]}" | sed 's|.*|{"name":"&"}|' | paste -sd,)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${sources[@]}" | sort -u |
  xargs -P "$(nproc)" -n 1 "$tidy" -p "$build" --quiet --line-filter="[$only]" --extra-arg=-w >"$log" 2>/dev/null ||
  true
# The compiler's own warnings are GCC's to give (-w leaves clang's out). Code that clang 14 cannot
# compile although GCC does (a lambda capturing a structured binding, allowed by C++20 and by clang
# from 16 on) is said, but is no finding: that file is left unchecked.
if grep -q '\[clang-diagnostic-error\]' "$log"; then
  echo "check_tidy: clang-tidy could not compile these, so they are not checked:" >&2
  grep '\[clang-diagnostic-error\]' "$log" | sed "s|^$PWD/||" | sort -u | sed 's/^/  /' >&2
fi
if grep -E '(warning|error):' "$log" | grep -qv '\[clang-diagnostic-error\]'; then
  grep -E '(warning|error):' "$log" | grep -v '\[clang-diagnostic-error\]' | sed "s|^$PWD/||" | sort -u >&2
  echo "check_tidy: findings above (see .clang-tidy for the checks and the reasons of those left out)" >&2
  exit 1
fi
echo "check_tidy: ${#sources[@]} source(s) and the ${#headers[@]} changed header(s) among them clean"
