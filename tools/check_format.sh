#!/usr/bin/env bash
# Checks that the C++ files a change touches keep the checked-in .clang-format style.
#   tools/check_format.sh          the files changed since HEAD's first parent (a merge: the
#                                  whole merged branch); every file when HEAD has no parent
#   tools/check_format.sh BASE     the files changed since BASE
#   tools/check_format.sh --all    every file
# Fix a reported file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 1; }
pattern='\.(cpp|hpp|h|c)$'
if [ "${1:-}" = "--all" ] || { [ -z "${1:-}" ] && ! git rev-parse -q --verify 'HEAD^1' >/dev/null; }; then
  mapfile -t files < <(git ls-files | grep -E "$pattern" || true)
else
  base=${1:-HEAD^1}
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" HEAD | grep -E "$pattern" || true)
fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check_format: not in the .clang-format style (run clang-format -i on them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check_format: ${#files[@]} file(s) in style"
