#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
opts=("$@")
if [ "${CI:-}" = "true" ]; then opts+=(-DWENDRAKE_WERROR=ON); fi
cmake -S "$root" -B "$root/$dir" "${opts[@]}" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)"
