#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (FUZZ_SECONDS, default 30),
# starting from its seeds (fuzz/seeds/<name>/) and the corpus kept in build/fuzz/corpus/<name>/.
# Names given (e.g. scripts/fuzz.sh read_data) run those targets only.
# A crash, a hang (10 s on one input), a leak or a sanitizer report fails the run. At the end it prints,
# for every target, the inputs run and the inputs per second from libFuzzer's final statistics.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-30}"
jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
# Leaks count here (the test build switches them off for Qt's caches).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDROVENA_TESTS=OFF -DDROVENA_FUZZ=ON >/dev/null
cmake --build "$root/build/fuzz" -j "$jobs" --target fuzz_all

shopt -s nullglob
targets=("$root"/build/fuzz/fuzz/fuzz_*)
if [ $# -gt 0 ]; then
  targets=()
  for n in "$@"; do targets+=("$root/build/fuzz/fuzz/fuzz_${n#fuzz_}"); done
fi
ran=0
summary=()
for t in "${targets[@]}"; do
  [ -f "$t" ] && [ -x "$t" ] || continue
  name="$(basename "$t")"
  corpus="$root/build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  echo "== $name for ${seconds}s"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  log="$root/build/fuzz/$name.log"
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$root/build/fuzz/" "${args[@]}" 2>&1 | tee "$log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  summary+=("$(printf '%-28s %10s inputs %8s inputs/s' "$name" "${runs:-?}" "${rate:-?}")")
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz targets were built" >&2
  exit 1
fi
echo "== fuzz targets, ${seconds}s each"
printf '%s\n' "${summary[@]}"
