#!/usr/bin/env bash
# Builds the Release benchmarks (build/release) and prints one table, action by action: the time of
# the action bare (its computation alone, or the window layer alone for a page and a chart) and
# inside the started program (the frame, its menu bar and the main program's thread, driven
# through the automation hook, offscreen, every page and wait answered at once), their ratio, and
# the aim where there is one. What every benchmark printed is kept in build/release/bench/<name>.txt.
# Benchmarks report; they are not CI gates. The fuzz target's inputs per second come from
# scripts/fuzz.sh, which prints them at its end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVENA_TESTS=OFF -DDROVENA_BENCH=ON >/dev/null
benchmarks=(forecast in_program optimal_control table_page charting eigen)
targets=()
for b in "${benchmarks[@]}"; do targets+=("bench_$b"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Each benchmark runs in a folder of its own (the program removes "fort." files where it starts).
results="$build/bench"
# Every figure is the median of several runs (BENCH_REPETITIONS, default 5): single runs of the
# actions that draw move by a third from one run to the next.
repetitions="${BENCH_REPETITIONS:-5}"
for b in "${benchmarks[@]}"; do
  echo "running bench_$b" >&2
  work="$(mktemp -d)"
  (cd "$work" && "$build/bench/bench_$b" --benchmark_color=false --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true >"$results/$b.txt" 2>"$results/$b.log") || {
    echo "bench_$b failed; see $results/$b.log" >&2
  }
  sed -i 's/\x1b\[[0-9;]*m//g' "$results/$b.txt"  # a reporter of its own may colour its lines
  rm -rf "$work"
done

# The table. A row: action | bare (benchmark:name) | in the program | aim: the most milliseconds
# in the program, the largest ratio in the program / bare (0: none); a row "ratio" compares two
# benchmarks of the same binary instead (aim: the largest ratio).
awk '
  FNR == 1 { file = FILENAME; sub(/.*\//, "", file); sub(/\.txt$/, "", file) }
  /^BM_/ {
    name = $1
    if (name ~ /_(mean|stddev|cv)$/) next
    sub(/_median$/, "", name); sub(/\/min_time:.*/, "", name)
    t = $2 + 0
    if ($3 == "us") t /= 1000; else if ($3 == "ns") t /= 1e6; else if ($3 == "s") t *= 1000
    ms[file ":" name] = t
  }
  function show(v) { return v == "" ? "-" : (v >= 100 ? sprintf("%.0f ms", v) : v >= 10 ? sprintf("%.1f ms", v) : sprintf("%.3f ms", v)) }
  function row(action, bare, prog, most_ms, most_ratio,    b, p, r, aim, met) {
    b = (bare in ms) ? ms[bare] : ""; p = (prog in ms) ? ms[prog] : ""
    r = (b != "" && p != "" && b > 0) ? sprintf("%.2f", p / b) : "-"
    aim = ""; met = "-"
    if (most_ms > 0) aim = sprintf("<= %g ms", most_ms)
    if (most_ratio > 0) aim = aim (aim == "" ? "" : ", ") sprintf("<= %g x bare", most_ratio)
    if (aim != "") {
      met = "yes"
      if (most_ms > 0 && (p == "" || p > most_ms)) met = "no"
      if (most_ratio > 0 && (r == "-" || r + 0 > most_ratio)) met = "no"
    } else aim = "-"
    printf "%-44s %12s %12s %7s   %-24s %s\n", action, show(b), show(p), r, aim, met
  }
  function ratio(action, a, b, most,    x, y, r, rs, aim, met) {
    x = (a in ms) ? ms[a] : ""; y = (b in ms) ? ms[b] : ""
    r = (x != "" && y != "" && y > 0) ? x / y : ""
    met = r == "" ? "-" : (most > 0 ? (r <= most ? "yes" : "no") : "-")
    rs = (r == "") ? "-" : sprintf("%.2f", r)
    aim = (most > 0) ? sprintf("<= %g x", most) : "-"
    printf "%-44s %12s %12s %7s   %-24s %s\n", action, show(x), show(y), rs, aim, met
  }
  END {
    printf "%-44s %12s %12s %7s   %-24s %s\n", "action (N = 55, M = 198, T = 199)", "bare", "in program", "ratio", "aim", "met"
    row("I - A with its inverse, both tables", "forecast:BM_IMinusA", "in_program:BM_IMinusA_InProgram", 0, 0)
    row("usual forecast (computation)", "forecast:BM_UsualForecast", "in_program:BM_UsualForecast_InProgram", 1, 1.5)
    row("Q forecast (computation)", "forecast:BM_QForecast", "in_program:BM_QForecast_InProgram", 1, 1.5)
    row("stability (eigenvalues, vectors, index)", "forecast:BM_Stability", "in_program:BM_Stability_InProgram", 0, 0)
    row("controller, scratch files included", "optimal_control:BM_Controller", "optimal_control:BM_ControllerInProgram", 500, 1.5)
    row("table page, 199 periods x 11 columns", "table_page:BM_TablePage", "in_program:BM_TablePage", 10, 0)
    row("line chart, 8 series x 49 points", "charting:BM_LineChart", "in_program:BM_LineChart_InProgram", 0, 0)
    row("Q forecast action, every page answered", "", "in_program:BM_QForecastAction", 150, 0)
    row("usual forecast action, every page answered", "", "in_program:BM_UsualForecastAction", 0, 0)
    print ""
    printf "%-44s %12s %12s %7s   %-24s %s\n", "side by side", "first", "second", "ratio", "aim", "met"
    ratio("MATINV(55) through XINVF / in memory", "forecast:BM_MATINV/55", "forecast:BM_MatinvInMemory/55", 3)
    ratio("DEVCRG / LAPACK dgeev, rates of order 55", "eigen:BM_DEVCRG/55/1", "eigen:BM_dgeev/55/1", 0)
  }
' "$results"/{forecast,in_program,optimal_control,table_page,charting,eigen}.txt
echo
echo "The fuzz target's inputs per second: scripts/fuzz.sh prints them for every target at its end."
