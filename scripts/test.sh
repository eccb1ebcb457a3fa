#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test with
# ctest, offscreen; runs them again in an optimised build (what the optimiser does to the numerical
# code is checked too), followed there by the "xserver" group, serially, under an X server with a
# window manager (scripts/with_xserver.sh); then builds the fuzz targets with clang and gives each a
# short bounded run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process; leaks are checked in the fuzz runs.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -g" -DDROVENA_SANITIZE=ON -DDROVENA_TESTS=ON >/dev/null
cmake --build "$root/build/test" -j "$jobs"
ctest --test-dir "$root/build/test" -j "$jobs" -LE xserver --output-on-failure --timeout 300 --no-tests=error

cmake -S "$root" -B "$root/build/optimized" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVENA_TESTS=ON >/dev/null
cmake --build "$root/build/optimized" -j "$jobs"
ctest --test-dir "$root/build/optimized" -j "$jobs" -LE xserver --output-on-failure --timeout 300 --no-tests=error
"$root/scripts/with_xserver.sh" \
  ctest --test-dir "$root/build/optimized" -L xserver --output-on-failure --timeout 300 --no-tests=error

JOBS="$jobs" "$root/scripts/fuzz.sh"
