#!/usr/bin/env bash
# Builds the program (Release) and starts it in resources/examples/, beside the sample data files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

bench=OFF
[ -f "$root/bench/CMakeLists.txt" ] && bench=ON
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DDROVENA_TESTS=OFF -DDROVENA_BENCH="$bench" >/dev/null
cmake --build "$root/build/release" -j "${JOBS:-$(nproc)}" --target drovena

cd "$root/resources/examples"
exec "$root/build/release/app/drovena" "$@"
