// One run of the computation of each action at the largest model (N = 55 stages, M = 198 periods):
// I − A with its inverse through XINVF and both tables filled; the usual forecast with its long-run
// stock, table and paths; the Q forecast with Q, its table and the forecast table; the stability
// analysis's eigenvalues, eigenvectors and performance index. Nothing is drawn and nothing waits.
// MATINV alone shows what the scratch-file traffic costs. It reports; it is not a gate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "bench/actions.h"
#include "bench/large_model.h"
#include "model/forecast.h"
#include "model/i_minus_a.h"
#include "model/matinv.h"
#include "model/q_forecast.h"
#include "state/capacity.h"
#include "state/chart_request.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace {

constexpr int N = state::MAX_STAGES;
constexpr int M = state::MAX_PERIODS;

using bench::set_large_model;

void BM_IMinusA(benchmark::State& st) {
    set_large_model();
    for (auto _ : st) {
        bench::i_minus_a_computation(N);
        benchmark::DoNotOptimize(state::TABLE.data());
    }
    if (model::IMA_SINGULAR) st.SkipWithError("I - A came out singular");
}

void BM_UsualForecast(benchmark::State& st) {
    set_large_model();
    for (auto _ : st) {
        model::project_usual_forecast(N, M);
        benchmark::DoNotOptimize(state::OUTFLOW_PATH.data());
    }
    if (model::IMA_SINGULAR) st.SkipWithError("I - A came out singular");
}

void BM_QForecast(benchmark::State& st) {
    set_large_model();
    auto stocks = std::make_unique<model::StockRows>();
    for (auto _ : st) {
        bench::q_forecast_computation(N, M, *stocks);
        benchmark::DoNotOptimize(state::TABLE.data());
    }
}

void BM_Stability(benchmark::State& st) {
    set_large_model();
    for (auto _ : st) benchmark::DoNotOptimize(bench::stability_computation(N));
}

void BM_MATINV(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i + j * n)] = i == j ? 2.0 : 1.0 / (1.0 + i + 2 * j);
    std::vector<double> work;
    int32_t flag = 0;
    for (auto _ : st) {
        work = a;
        model::MATINV(work, n, flag, n, n);
        benchmark::DoNotOptimize(work.data());
    }
    if (flag != 1) st.SkipWithError("singular");
}

// The same elimination with the 2N rows of [A | I] in memory: what MATINV's traffic through XINVF
// costs is the difference.
void BM_MatinvInMemory(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> a(un * un);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i + j * n)] = i == j ? 2.0 : 1.0 / (1.0 + i + 2 * j);
    std::vector<std::vector<double>> left(un, std::vector<double>(un)), right(un, std::vector<double>(un));
    for (auto _ : st) {
        for (std::size_t k = 0; k < un; ++k) {
            std::fill(right[k].begin(), right[k].end(), 0.0);
            right[k][k] = 1.0;
            for (std::size_t i = 0; i < un; ++i) left[k][i] = a[k + i * un];
        }
        for (std::size_t k = 0; k < un; ++k) {
            const double p = left[k][k];
            for (std::size_t i = 0; i < un; ++i) {
                left[k][i] /= p;
                right[k][i] /= p;
            }
            for (std::size_t j = 0; j < un; ++j) {
                if (j == k) continue;
                const double f = left[j][k];
                for (std::size_t i = 0; i < un; ++i) {
                    left[j][i] -= f * left[k][i];
                    right[j][i] -= f * right[k][i];
                }
            }
        }
        benchmark::DoNotOptimize(right.data());
    }
}

BENCHMARK(BM_IMinusA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualForecast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QForecast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stability)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MATINV)->Arg(10)->Arg(27)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatinvInMemory)->Arg(10)->Arg(27)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
