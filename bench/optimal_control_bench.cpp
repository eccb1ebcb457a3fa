// One run of CALC_OPT_CONTR at the largest sizes, N = 55 stages (110 state components) and T = 199
// periods: the backward recursion with MATINV(55) in every period, the rules written to FEEDBACK and
// g_vector and read back by the forward pass, the scratch files deleted. It runs bare, then once
// more inside the started program (the frame, its menu bar and the main program's thread, through
// the automation hook), where the program's own threads may make the same code slower. The counter
// "period" is the time per period. It reports; it is not a gate.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/large_model.h"
#include "bench/temp_folder.h"
#include "bench/offscreen_main.h"
#include "model/controller.h"
#include "platform/automation.h"
#include "shell/main_program.h"
#include "shell/menu_bar.h"
#include "state/capacity.h"
#include "state/model_state.h"

namespace {

constexpr int N = state::MAX_STAGES;
constexpr int T = state::MAX_HORIZON;

// A desired path that grows a little every period; weights 1 on the stocks and 0.1 on the recruits.
void hand_over() {
    for (int p = 1; p <= T; ++p) {
        for (int i = 1; i <= N; ++i) {
            state::XTRAJ(i, p) = state::INITIAL_STOCK(i) * (1.0f + 0.002f * static_cast<float>(p));
            state::XTRAJ(N + i, p) = state::INFLOWS(i);
            state::WEIGHTS(p, i) = 1.0f;
            state::WEIGHTS(p, N + i) = 0.1f;
        }
    }
}

void run_controller(benchmark::State& st) {
    bench::set_large_model(N, 0, 55199u);
    bool solved = true;
    for (auto _ : st) {
        st.PauseTiming();
        hand_over();
        st.ResumeTiming();
        solved = model::CALC_OPT_CONTR(N, 2 * N, T) && solved;
        model::delete_controller_files();
        benchmark::DoNotOptimize(state::XTRAJ.data());
    }
    if (!solved) st.SkipWithError("the controller did not complete");
    st.counters["period"] = benchmark::Counter(T, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Controller(benchmark::State& st) { run_controller(st); }

// The program started as the user starts it, in a folder of its own (the start-up removes "fort."
// files from the current directory); the controller then runs on the thread of the message loop.
void BM_ControllerInProgram(benchmark::State& st) {
    static const bool started = [] {
        std::filesystem::current_path(bench::temp_folder());
        automation::start({shell::INITIALSETTINGS, [] { shell::DROVENA(); }});
        return automation::run_until(automation::main_program_idle, 60000);
    }();
    if (!started) {
        st.SkipWithError("the program did not start");
        return;
    }
    run_controller(st);
}

BENCHMARK(BM_Controller)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ControllerInProgram)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
