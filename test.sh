#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest.
#   ./test.sh          the normal build in build/
#   ./test.sh --asan   the AddressSanitizer and UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh --tsan   the ThreadSanitizer build in build-tsan/: the tests whose code runs threads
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
  --tsan)
    tools/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDRAKE_TSAN=ON -DWENDRAKE_BENCH=OFF
    # A race report ends the process that finds it. Only libraries that are not ours are suppressed.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan/suppressions.txt"
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    # The cloud store's two forms (the embedded one's own tests, the conformance suite over both, the
    # service), the whole game's flows and the duels played headless through either form, and the
    # SDL back end's loader and sound threads. Real windows stay in the normal build, and so does the
    # won turn killed at every save over the service (it starts the game twice for every write of its
    # saves: five minutes under TSan, near its time limit) and the whole-game monkey (near three
    # minutes under TSan), and the depth bound of both forms (a document nested past the bound, over
    # two minutes under TSan): none runs a thread that the duels and the scenarios do not.
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L 'scenario|server|sdl' -LE 'smoke|window' \
      -E '^(won_turn_killed_on_the_service\.|monkey\.|forms/conformance\.ADocumentNestedPastTheBound)'
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R '^(embedded_store\.|forms/conformance\..*/embedded)' -LE 'smoke|window' \
      -E '^forms/conformance\.ADocumentNestedPastTheBound'
    ;;
  "")
    tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$jobs"
    ;;
  *) echo "usage: ./test.sh [--asan|--tsan]" >&2; exit 2 ;;
esac
