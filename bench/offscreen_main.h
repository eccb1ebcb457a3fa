#pragma once
// main() of a benchmark that starts the window layer: Qt draws offscreen unless QT_QPA_PLATFORM
// says otherwise. Included by one source file of such a benchmark in place of BENCHMARK_MAIN().

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
