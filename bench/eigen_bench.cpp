// DEVCRG against LAPACK's dgeev (eigenvalues and right eigenvectors) on the same random dense and
// rate matrices of order 10, 27 and 55; after the runs it prints the time ratio DEVCRG / dgeev of
// each pair. It reports; it is not a gate.

#include <benchmark/benchmark.h>

#include <complex>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "eigen/entry_points.h"

// The two trailing size_t parameters are the hidden lengths of the character arguments jobvl and
// jobvr, passed as 1 for the one-letter "N" and "V".
extern "C" void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr,
                       double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr, double* work,
                       const int* lwork, int* info, std::size_t jobvl_len, std::size_t jobvr_len);

namespace {

// A Kind is also the second benchmark argument, so it ends each run name, and PrintRatios reads
// that last digit back.
enum Kind { kDense = 0, kRates = 1 };

std::vector<double> make_matrix(int n, int kind) {
    // The seed depends only on kind and order, so BM_DEVCRG and BM_dgeev with the same arguments
    // build the identical matrix; for example, rates of order 27 use seed 1027.
    std::mt19937 gen(static_cast<unsigned>(1000 * kind + n));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    if (kind == kDense) {
        // Dense entries are uniform in [-1, 1), stored column-major (element i, j at i + j * n),
        // as both routines read them with a leading dimension of n.
        for (double& v : a) v = 2.0 * u(gen) - 1.0;
        return a;
    }
    for (int i = 0; i < n; ++i) {  // rows of transition rates: a third zero, row sums below 1
        double sum = 0.0;
        for (int j = 0; j < n; ++j) {
            // One draw decides whether the entry is zero, with probability 0.35; only a nonzero
            // entry takes a second draw for its value.
            const double v = u(gen) < 0.35 ? 0.0 : u(gen);
            a[static_cast<std::size_t>(i + j * n)] = v;
            sum += v;
        }
        // Each row is rescaled so it sums to keep, which lies in [0.5, 0.95); a row of sum 4.2
        // with keep 0.8 has every entry multiplied by 0.8 / 4.2, and a row that came out all zero
        // is left at zero.
        const double keep = 0.5 + 0.45 * u(gen);
        if (sum > 0.0)
            for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(i + j * n)] *= keep / sum;
    }
    return a;
}

void BM_DEVCRG(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = make_matrix(n, static_cast<int>(state.range(1)));
    std::vector<std::complex<double>> values(static_cast<std::size_t>(n));
    std::vector<std::complex<double>> vectors(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    // DEVCRG reads a without changing it, so the same matrix serves every iteration and no copy is
    // timed.
    for (auto _ : state) {
        eigen::DEVCRG(n, a.data(), n, values.data(), vectors.data(), n);
        benchmark::DoNotOptimize(vectors.data());
    }
}

void BM_dgeev(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = make_matrix(n, static_cast<int>(state.range(1)));
    std::vector<double> work_a(a.size()), wr(static_cast<std::size_t>(n)), wi(static_cast<std::size_t>(n)),
        vr(a.size());
    double vl = 0.0, query = 0.0;
    const int one = 1;
    // With lwork = -1, dgeev only writes its best workspace size into query; JOBVL "N" means no
    // left vectors, so vl is a one-element dummy with ldvl 1.
    int lwork = -1, info = 0;
    dgeev_("N", "V", &n, work_a.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    for (auto _ : state) {
        // dgeev overwrites its input, so each iteration restores it from a; this copy falls inside
        // the timed loop.
        work_a = a;
        dgeev_("N", "V", &n, work_a.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, work.data(), &lwork,
               &info, 1, 1);
        benchmark::DoNotOptimize(vr.data());
    }
}

// Registers six argument pairs, orders 10, 27 and 55 for each kind, giving run names such as
// "BM_DEVCRG/27/1".
void sizes(benchmark::internal::Benchmark* b) {
    for (int kind : {kDense, kRates})
        for (int n : {10, 27, 55}) b->Args({n, kind});
}

BENCHMARK(BM_DEVCRG)->Apply(sizes);
BENCHMARK(BM_dgeev)->Apply(sizes);

// Keeps the time per iteration of every run, keyed by its arguments, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A name like "BM_DEVCRG/27/1" is split at its first slash into the key "/27/1" and the inner
    // key "BM_DEVCRG". Aggregate rows and runs that failed are left out. Neither benchmark sets a
    // unit, so both times share one unit and their ratio is unitless.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const std::size_t slash = name.find('/');
            times_[name.substr(slash)][name.substr(0, slash)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nDEVCRG / dgeev (time per call)\n");
        // Keys are compared as strings, so rows come in the order "/10/0", "/10/1", "/27/0" and so
        // on.
        for (const auto& [args, by_name] : times_) {
            const auto ours = by_name.find("BM_DEVCRG");
            const auto ref = by_name.find("BM_dgeev");
            // A pair with only one side recorded, for instance because a filter skipped the other,
            // prints no row.
            if (ours == by_name.end() || ref == by_name.end()) continue;
            // For "/27/1", back() gives kind 1, and rfind('/') = 3 makes substr(1, 2) give the
            // order "27".
            const int kind = args.back() - '0';
            std::printf("  %-6s order %-4s %6.2f\n", kind == kDense ? "dense" : "rates",
                        args.substr(1, args.rfind('/') - 1).c_str(), ours->second / ref->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter both prints the usual console rows and records the times, so the ratios can be
    // printed only after every run has finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
