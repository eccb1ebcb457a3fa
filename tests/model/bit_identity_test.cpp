// Results that must not move by a bit when the machinery underneath changes: MATINV of orders 1, 3
// and 55; the tables and paths of both forecasts on the sample files and on the largest model
// (N = 55, M = 198); the controller's states, controls and scratch records, and the tables of the
// optimal-control action, on the sample files, at the largest sizes and where its arithmetic leaves
// the finite numbers. The expected values are those of the first release, as fingerprints of the
// bytes (FNV-1a over the arrays).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "model/controller.h"
#include "model/forecast.h"
#include "model/matinv.h"
#include "model/optimal_control.h"
#include "model/q_forecast.h"
#include "model/stock_recursion.h"
#include "platform/automation.h"
#include "platform/core/direct_access.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;

uint64_t fingerprint(const void* bytes, std::size_t size, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <class Array>
uint64_t fingerprint_of(const Array& a, uint64_t h = 14695981039346656037ull) {
    return fingerprint(a.data(), sizeof(a), h);
}

// A number in [0, 1) from a fixed sequence (the same on every machine).
struct Sequence {
    uint64_t state;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

// The largest model: a third of the moves zero, each stage keeping 50 to 95 % of its people.
RatesModel largest_model() {
    Sequence s{55198};
    RatesModel m;
    const int n = 55;
    m.periods = 198;
    m.rates.assign(n, std::vector<float>(n));
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < n; ++j) {
            const float v = s.next() < 0.35 ? 0.0f : static_cast<float>(s.next());
            m.rates[i][j] = v;
            sum += v;
        }
        const float keep = 0.5f + 0.45f * static_cast<float>(s.next());
        for (int j = 0; j < n; ++j) m.rates[i][j] = sum > 0.0f ? m.rates[i][j] * keep / sum : 0.0f;
        m.stocks.push_back(static_cast<float>(static_cast<int>(100.0 + 400.0 * s.next())));
        m.inflows.push_back(static_cast<float>(static_cast<int>(40.0 * s.next())));
    }
    return m;
}

std::string hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

TEST(ModelBitIdentity, MatinvOfOrdersOneThreeAndFiftyFive) {
    support::TempCurrentDir cwd;
    struct Case {
        int n;
        uint64_t expected;
    };
    const Case cases[] = {{1, 0x15e68d0c6b20b554ull}, {3, 0x8bd578b4ca44937aull}, {55, 0x8736e9d20f736a06ull}};
    for (const Case& c : cases) {
        Sequence s{static_cast<uint64_t>(c.n)};
        std::vector<double> a(static_cast<std::size_t>(c.n * c.n));
        for (int j = 0; j < c.n; ++j)
            for (int i = 0; i < c.n; ++i)
                a[static_cast<std::size_t>(i + j * c.n)] = (i == j ? 2.0 + c.n * 0.25 : 0.0) + s.next() - 0.5;
        int32_t flag = 0;
        model::MATINV(a, c.n, flag, c.n, c.n);
        ASSERT_EQ(flag, 1) << c.n;
        EXPECT_EQ(hex(fingerprint(a.data(), a.size() * sizeof(double))), hex(c.expected)) << c.n;
    }
}

// The usual forecast's table and paths, and the Q forecast's table and stocks.
std::vector<uint64_t> forecast_fingerprints() {
    const int32_t n = state::N_STAGES, m = state::N_PERIODS;
    model::project_usual_forecast(n, m);
    const uint64_t usual = fingerprint_of(state::OUTFLOW_PATH, fingerprint_of(state::STOCK_PATH, fingerprint_of(state::TABLE)));
    model::MATRIX_Q.fill(0.0f);  // only the N x N corner is formed
    model::form_matrix_q(n);
    auto stocks = std::make_unique<model::StockRows>();
    model::project_q_forecast(n, m, model::MATRIX_Q, state::INITIAL_STOCK, *stocks);
    const uint64_t q = fingerprint_of(*stocks, fingerprint_of(state::TABLE, fingerprint_of(model::MATRIX_Q)));
    return {usual, q};
}

TEST(ModelBitIdentity, ForecastsOfTheSampleFilesAndTheLargestModel) {
    struct Case {
        const char* name;
        uint64_t usual, q;
    };
    const Case cases[] = {
        {"rates_example.d", 0xf73be953c6a4030eull, 0x6778b32e52225c8dull},
        {"counts_example.d", 0xbeda61f83d164b8dull, 0x9f10d9ffd722f111ull},
        {"shares_example.d", 0xd0d8bfc744a5c998ull, 0x5e5f31d55b33558full},
        {"largest", 0x4b2c062fa9a37025ull, 0x5e2ee8c1c5aa55b4ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        if (std::string(c.name) == "largest") set_model(largest_model());
        else load_model(example(c.name));
        const auto f = forecast_fingerprints();
        EXPECT_EQ(hex(f[0]), hex(c.usual));
        EXPECT_EQ(hex(f[1]), hex(c.q));
    }
}

// The product-sums of the recursion formed by the processor's instruction and by the library's
// exact fmaf: the same stocks, bit for bit, with and without recruits (where the processor lacks the
// instruction both ways are the library's).
TEST(ModelBitIdentity, InstructionAndLibraryGiveTheSameStocks) {
    set_model(largest_model());
    const int32_t n = state::N_STAGES, rows = state::N_PERIODS + 1;
    const model::StageVector* const with_and_without[] = {&state::INFLOWS, nullptr};
    for (const model::StageVector* recruits : with_and_without) {
        auto by_instruction = std::make_unique<model::StockRows>();
        auto by_library = std::make_unique<model::StockRows>();
        model::project_stock_rows(n, rows, state::TRANSITION.data(), 55, state::INITIAL_STOCK, recruits,
                                  *by_instruction, model::ProductSums::Instruction);
        model::project_stock_rows(n, rows, state::TRANSITION.data(), 55, state::INITIAL_STOCK, recruits,
                                  *by_library, model::ProductSums::Library);
        EXPECT_EQ(std::memcmp(by_instruction->data(), by_library->data(), sizeof(model::StockRows)), 0);
        EXPECT_NE((*by_library)(2, 1), 0.0f);  // something was computed
    }
}

// ---- The controller ------------------------------------------------------------------------------

// OPTIMAL_CONTROL.d as the action reads it: T, then T lines of desired states and T of weights
// (the first 2N numbers of each line).
Tracking read_input(const std::string& path, int n) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    const int T = std::stoi(line);
    Tracking tr;
    for (int group = 0; group < 2; ++group) {
        for (int p = 0; p < T; ++p) {
            std::getline(in, line);
            std::istringstream values(line);
            std::vector<float> v(static_cast<std::size_t>(2 * n));
            for (float& x : v) values >> x;
            (group == 0 ? tr.desired : tr.weights).push_back(v);
        }
    }
    return tr;
}

// Desired paths and weights from the fixed sequence: stocks around the present ones with fractional
// parts, recruits of a few tens, some desired values and some recruitment weights exactly 0.
Tracking random_tracking(int periods, uint64_t seed) {
    Sequence s{seed};
    const int n = state::N_STAGES;
    Tracking tr;
    for (int p = 1; p <= periods; ++p) {
        std::vector<float> desired, weights;
        for (int k = 1; k <= 2 * n; ++k) {
            const bool stock = k <= n;
            const double base = stock ? state::INITIAL_STOCK(k) * (1.0 + 0.003 * p) : 40.0 * s.next();
            desired.push_back(s.next() < 0.05 ? 0.0f : static_cast<float>(base * (0.9 + 0.2 * s.next())));
            weights.push_back(!stock && s.next() < 0.2 ? 0.0f : static_cast<float>(stock ? 0.5 + s.next() : 0.3 * s.next()));
        }
        tr.desired.push_back(desired);
        tr.weights.push_back(weights);
    }
    return tr;
}

// Every bit of a float, except that all NaNs count as one (which NaN an invalid operation leaves
// is the processor's and the compiler's business, not the program's).
uint64_t fingerprint_values(std::span<const float> v, uint64_t h) {
    for (float x : v) {
        const float canonical = std::isnan(x) ? std::numeric_limits<float>::quiet_NaN() : x;
        h = fingerprint(&canonical, sizeof canonical, h);
    }
    return h;
}

// What a run of the controller leaves: its result, the boxes, OPT_SOLVED, XTRAJ and WEIGHTS, and the
// records of the periods from `from` to T on FEEDBACK and g_vector.
struct ControllerRun {
    bool solved;
    std::vector<std::string> captions;
    uint64_t arrays, records;
};

ControllerRun run_controller(int n, int T, int from = 1) {
    automation::reset();
    state::OPT_SOLVED = false;
    ControllerRun run{};
    run.solved = model::CALC_OPT_CONTR(n, 2 * n, T);
    run.captions = captions();
    const uint64_t arrays = fingerprint_values(std::span<const float>(state::XTRAJ.data(), sizeof(state::XTRAJ) / sizeof(float)),
                                               state::OPT_SOLVED ? 1 : 2);
    run.arrays = fingerprint_values(std::span<const float>(state::WEIGHTS.data(), sizeof(state::WEIGHTS) / sizeof(float)), arrays);
    uint64_t records = 14695981039346656037ull;
    std::vector<float> row(static_cast<std::size_t>(2 * n));
    for (int t = from; t <= T; ++t) {
        for (int k = 1; k <= n; ++k) {
            core::UNIT_READ_RECORD(model::FEEDBACK_UNIT, (t - 1) * n + k, std::span<float>(row));
            records = fingerprint_values(row, records);
        }
        core::UNIT_READ_RECORD(model::G_VECTOR_UNIT, t, std::span<float>(row.data(), static_cast<std::size_t>(n)));
        records = fingerprint_values(std::span<const float>(row.data(), static_cast<std::size_t>(n)), records);
    }
    run.records = records;
    model::delete_controller_files();
    return run;
}

void expect_run(const ControllerRun& run, bool solved, const std::string& caption, uint64_t arrays, uint64_t records) {
    EXPECT_EQ(run.solved, solved);
    EXPECT_EQ(run.captions, caption.empty() ? std::vector<std::string>{} : std::vector<std::string>{caption});
    EXPECT_EQ(hex(run.arrays), hex(arrays));
    EXPECT_EQ(hex(run.records), hex(records));
}

// The sample files: shares_example.d with the sample OPTIMAL_CONTROL.d as it was first shipped (a
// copy among the fixtures, so that a new sample leaves the expected values alone); the other two
// samples with a moving path of the sequence.
TEST(ModelBitIdentity, ControllerOnTheSampleFiles) {
    struct Case {
        const char* name;
        uint64_t arrays, records;
    };
    const Case cases[] = {
        {"shares_example.d", 0x2a0d48beaad49979ull, 0x134512b3e85b29a0ull},
        {"rates_example.d", 0x5eb994f87a952848ull, 0x42b0850a958b8ff6ull},
        {"counts_example.d", 0x171cc24e74dadf20ull, 0x5952def23757e7f7ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        load_model(example(c.name));
        const int n = state::N_STAGES;
        const bool sample = std::string(c.name) == "shares_example.d";
        const Tracking tr = sample ? read_input(fixture("optimal_control/first_sample.d"), n) : random_tracking(9, 9u + n);
        hand_over(tr);
        expect_run(run_controller(n, static_cast<int>(tr.desired.size())), true, "", c.arrays, c.records);
    }
}

// The action on the sample files (OPTIMAL_CONTROL.d as first shipped), from reading the input to the
// tables of the optimal states and controls (every text drawn on their pages, the date fixed) and
// the chart arrays.
TEST(ModelBitIdentity, OptimalControlTablesOfTheSampleFiles) {
    support::TempCurrentDir cwd;
    fresh_program();
    load_model(example("shares_example.d"));
    std::filesystem::copy_file(fixture("optimal_control/first_sample.d"), "OPTIMAL_CONTROL.d");
    automation::set_current_date(2024, 3, 15);
    model::OPTIMAL_CONTROL(0);
    automation::set_current_date(0, 0, 0);
    EXPECT_TRUE(boxes().empty());
    const auto shown = pages();
    ASSERT_EQ(shown.size(), 4u);
    uint64_t h = 14695981039346656037ull;
    for (std::size_t page = 2; page < shown.size(); ++page) {  // tables 9 and 10
        for (const auto& t : shown[page].record().texts) {
            const std::string text = std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text + "\n";
            h = fingerprint(text.data(), text.size(), h);
        }
    }
    EXPECT_EQ(hex(h), hex(0xb6692a74c03c9d83ull));
    EXPECT_EQ(hex(fingerprint_of(state::XDES_PLOT, fingerprint_of(state::XOPT_PLOT))), hex(0xd57fadc51c5dd6a7ull));
}

// The largest sizes, N = 55 and T = 199, on the largest model with paths and weights of the
// sequence.
TEST(ModelBitIdentity, ControllerAtTheLargestSizes) {
    fresh_program();
    set_model(largest_model());
    const int n = state::N_STAGES, T = state::MAX_HORIZON;
    hand_over(random_tracking(T, 55199));
    expect_run(run_controller(n, T), true, "", 0x1168074d2d8e541dull, 0x6a87816cd29ed8d9ull);
}

// Near and beyond the end of the finite numbers: desired values, weights or a present stock so large
// that products and sums overflow somewhere (some runs still complete, others end in the overflow
// box or at a singular D′KD), weights that make D′KD singular; in a small model and in the largest
// one with a few stages affected. What the user sees (the box, the arrays) and every record written
// are as they were.
TEST(ModelBitIdentity, ControllerBeyondTheFiniteNumbers) {
    const std::string overflow = " Πρόσεξε ! Υπερχείλιση στον υπολογισμό του αρίστου ελέγχου ";
    const std::string singular_earlier = " Ιδιάζουσα μήτρα ";
    const std::string singular_last = " Ιδιάζουσα μήτρα στην Τ περίοδο";
    struct Case {
        const char* name;
        bool large;
        std::function<void(Tracking&)> change;
        float stock;  // the present stock of stage 2 (0: as the model has it)
        int from;     // the first period whose records are written
        bool solved;
        std::string caption;
        uint64_t arrays, records;
    };
    const auto scale = [](int first, int last, float desired, float weight) {
        return [=](Tracking& tr) {
            for (std::size_t p = 0; p < tr.desired.size(); ++p) {
                for (int k = first; k <= last; ++k) {
                    if (desired != 0.0f) tr.desired[p][static_cast<std::size_t>(k - 1)] = desired;
                    if (weight != 0.0f) tr.weights[p][static_cast<std::size_t>(k - 1)] = weight;
                }
            }
        };
    };
    const Case cases[] = {
        {"desired 1e38", false, scale(1, 6, 1e38f, 0.0f), 0.0f, 1, true, "", 0x27381e3f85dbcafeull, 0xb4746bea761cc7ceull},
        {"weights 3e38", false, scale(1, 6, 0.0f, 3e38f), 0.0f, 1, false, overflow, 0x7928eb3993c37114ull, 0xab9bd8c0554ff005ull},
        {"both near the top", false, scale(1, 6, 3e38f, 3e38f), 0.0f, 1, false, overflow, 0xbd1c062ddac1a803ull,
         0xab9bd8c0554ff005ull},
        {"stock weights 2e38", false, scale(1, 3, 0.0f, 2e38f), 0.0f, 1, false, overflow, 0x8e071eec24be9f6cull,
         0x0703053f840cab90ull},
        {"desired 1e30 with weights 1e8", false, scale(2, 2, 1e30f, 1e8f), 0.0f, 1, true, "", 0x16e86fb43d9c6c29ull,
         0x81038b10f52fe96cull},
        {"present stock 3e38", false, scale(1, 6, 0.0f, 0.0f), 3e38f, 1, true, "", 0x0638f952392417b0ull,
         0x5a0bdd38f995b119ull},
        {"weights 0 in an earlier period", false,
         [](Tracking& tr) {
             tr.weights[4] = {0, 0, 0, 0, 0, 0};
             tr.weights[5] = {1, 1, 1, 0, 0, 0};
         },
         0.0f, 6, false, singular_earlier, 0xaa91d0ff59b469adull, 0xb912682fa95e614aull},
        {"weights 0 in the last period", false, [](Tracking& tr) { tr.weights[5] = {1, 0, 1, 0, 0, 1}; }, 0.0f, 7,
         false, singular_last, 0xd0208184ef59403cull, 0xcbf29ce484222325ull},
        {"largest, desired 1e38 in stages 7 and 40", true,
         [](Tracking& tr) {
             for (auto& d : tr.desired) d[6] = d[39] = 1e38f;
         },
         0.0f, 1, true, "", 0x8bb52d7c2fa9d04full, 0x5c68c53c53ab8ab5ull},
        {"largest, weights 1e36 in stage 12 from period 5", true,
         [](Tracking& tr) {
             for (std::size_t p = 4; p < tr.weights.size(); ++p) tr.weights[p][11] = 1e36f;
         },
         0.0f, 24, false, singular_earlier, 0x451e0f1c02d3757aull, 0x9ce45dfebfd4f435ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        Tracking tr;
        if (c.large) {
            set_model(largest_model());
            tr = random_tracking(24, 5524);
        } else {
            set_model({{{0.7f, 0.2f, 0.0f}, {0.0f, 0.8f, 0.12f}, {0.0f, 0.0f, 0.9f}}, {100, 80, 40}, {24, 12, 4}});
            tr = random_tracking(6, 306);
        }
        c.change(tr);
        if (c.stock != 0.0f) state::INITIAL_STOCK(2) = c.stock;
        hand_over(tr);
        const int n = state::N_STAGES;
        expect_run(run_controller(n, static_cast<int>(tr.desired.size()), c.from), c.solved, c.caption, c.arrays,
                   c.records);
    }
}

}  // namespace
