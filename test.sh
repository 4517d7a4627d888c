#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest.
#   ./test.sh          the normal build in build/
#   ./test.sh --asan   the AddressSanitizer and UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
case "${1:-}" in
  --asan)
    tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DWENDRAKE_SANITIZE=ON -DWENDRAKE_BENCH=OFF
    # Leak checks run on the dummy video driver; the real-window tests stay in the normal build.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'smoke|window'
    ;;
  "")
    tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$jobs"
    ;;
  *) echo "usage: ./test.sh [--asan]" >&2; exit 2 ;;
esac
