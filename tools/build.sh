#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
opts=("$@")
# Warnings are errors in CI (which sets CI=true) and wherever WENDRAKE_WERROR=ON is exported (.ci/run).
if [ "${CI:-}" = "true" ] || [ "${WENDRAKE_WERROR:-}" = "ON" ]; then opts+=(-DWENDRAKE_WERROR=ON); fi
cmake -S "$root" -B "$root/$dir" "${opts[@]}" >/dev/null
cmake --build "$root/$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
