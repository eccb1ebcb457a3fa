// CALC_OPT_CONTR on its own: the worked one-stage examples (gains on the scratch files, states,
// controls), the recruitment half of every state equal to the control, COEFF_A all zero, a present
// state with fractional parts, a singular D′KD in the last and in an earlier period, results too
// large to be numbers, the largest model, and the first control against an independent batch
// least-squares solution of the same tracking problem.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/controller.h"
#include "platform/core/direct_access.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/model/reference_solve.h"

namespace {

using namespace model_test;
using state::WEIGHTS;
using state::XTRAJ;

Tracking constant(int periods, std::vector<float> desired, std::vector<float> weights) {
    return {std::vector<std::vector<float>>(static_cast<std::size_t>(periods), desired),
            std::vector<std::vector<float>>(static_cast<std::size_t>(periods), weights)};
}

// Row k of G(t) as stored at record (t − 1) N + k of FEEDBACK, and g(t) at record t of g_vector.
std::vector<float> gain_row(int n, int t, int k) {
    std::vector<float> row(static_cast<std::size_t>(2 * n));
    core::UNIT_READ_RECORD(model::FEEDBACK_UNIT, (t - 1) * n + k, std::span<float>(row));
    return row;
}
std::vector<float> feed_forward(int n, int t) {
    std::vector<float> g(static_cast<std::size_t>(n));
    core::UNIT_READ_RECORD(model::G_VECTOR_UNIT, t, std::span<float>(g));
    return g;
}

// The same values read from the file's bytes: a record of FEEDBACK is 8 × 2N four-byte units long.
// A second unit opened on the file first has the controller's unit write its records back.
std::vector<float> raw_feedback_row(int n, int t, int k) {
    constexpr int32_t kSecondUnit = 99;
    int status = 0;
    core::UNIT_OPEN(kSecondUnit, core::scratch_path("FEEDBACK"), "old", "unformatted", "direct", 8 * 2 * n, &status);
    EXPECT_EQ(status, 0);
    std::ifstream in(core::scratch_path("FEEDBACK"), std::ios::binary);
    const std::streamoff record = (t - 1) * n + k;
    in.seekg((record - 1) * 4 * 8 * 2 * n);
    std::vector<float> row(static_cast<std::size_t>(2 * n));
    in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size() * sizeof(float)));
    core::UNIT_CLOSE(kSecondUnit, "keep", &status);
    return row;
}

bool scratch_files_exist() {
    return std::filesystem::exists(core::scratch_path("FEEDBACK")) ||
           std::filesystem::exists(core::scratch_path("g_vector"));
}

class ModelController : public testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override {
        model::delete_controller_files();
        EXPECT_FALSE(scratch_files_exist());
    }
};

// One stage, A = (0.5), 100 people, 10 recruits, desired (120, 30) and weights (1, 1) throughout.
TEST_F(ModelController, OneStageExamples) {
    struct Case {
        int T;
        std::vector<std::vector<float>> gains;  // G(t) then g(t), t = 1..T
        std::vector<std::vector<float>> states;  // x*(0..T)
        std::vector<float> controls;            // u*(1..T)
    };
    const Case cases[] = {
        {1, {{-0.25f, 0.0f, 75.0f}}, {{100, 10}, {100, 50}}, {50}},
        {2,
         {{static_cast<float>(-9.0 / 34.0), 0.0f, static_cast<float>(1380.0 / 17.0)}, {-0.25f, 0.0f, 75.0f}},
         {{100, 10}, {105, 55}, {101, 49}},
         {55, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        set_model({{{0.5f}}, {100}, {10}});
        hand_over(constant(c.T, {120, 30}, {1, 1}));
        state::OPT_SOLVED = false;
        ASSERT_TRUE(model::CALC_OPT_CONTR(1, 2, c.T));
        EXPECT_TRUE(state::OPT_SOLVED);
        EXPECT_TRUE(boxes().empty());
        for (int t = 1; t <= c.T; ++t) {
            const auto& want = c.gains[static_cast<std::size_t>(t - 1)];
            const std::vector<float> G = gain_row(1, t, 1), g = feed_forward(1, t);
            EXPECT_NEAR(G[0], want[0], 1e-6) << t;
            EXPECT_EQ(G[1], want[1]) << t;
            EXPECT_NEAR(g[0], want[2], 1e-4) << t;
            EXPECT_EQ(raw_feedback_row(1, t, 1), G) << t;
        }
        for (int t = 0; t <= c.T; ++t)
            for (int i = 1; i <= 2; ++i)
                EXPECT_EQ(XTRAJ(i, t + 1), c.states[static_cast<std::size_t>(t)][static_cast<std::size_t>(i - 1)])
                    << t << "," << i;
        for (int t = 1; t <= c.T; ++t) EXPECT_EQ(WEIGHTS(1, t), c.controls[static_cast<std::size_t>(t - 1)]) << t;
        // Beyond the results the arrays keep what was handed over.
        EXPECT_EQ(XTRAJ(3, 1), -1.0f);
        EXPECT_EQ(WEIGHTS(2, 1), c.T >= 2 ? 1.0f : -1.0f);
        model::delete_controller_files();
        EXPECT_FALSE(scratch_files_exist());
    }
}

// A three-stage model of rates with desired paths that move and weights that differ by period.
RatesModel three_stages() { return {{{0.7f, 0.2f, 0.0f}, {0.0f, 0.8f, 0.12f}, {0.0f, 0.0f, 0.9f}}, {100, 80, 40}, {24, 12, 4}}; }

Tracking moving_path(int periods) {
    Tracking tr;
    for (int p = 1; p <= periods; ++p) {
        const float f = static_cast<float>(p);
        tr.desired.push_back({100 + 4 * f, 80 + 2.5f * f, 40 + 1.5f * f, 24 - f, 12, 4 + 0.5f * f});
        tr.weights.push_back({1.0f + 0.1f * f, 2.0f, p % 2 == 0 ? 0.5f : 1.5f, 0.1f, 0.2f * f, 0.3f});
    }
    return tr;
}

// The recruitment half of every optimal state is the optimal control of its period, exactly; every
// state after the present one and every control is a whole number.
TEST_F(ModelController, RecruitmentHalfOfTheStateIsTheControl) {
    set_model(three_stages());
    hand_over(moving_path(7));
    ASSERT_TRUE(model::CALC_OPT_CONTR(3, 6, 7));
    for (int t = 1; t <= 7; ++t) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(XTRAJ(3 + k, t + 1), WEIGHTS(k, t)) << t << "," << k;
            EXPECT_EQ(WEIGHTS(k, t), std::round(WEIGHTS(k, t))) << t << "," << k;
            EXPECT_EQ(XTRAJ(k, t + 1), std::round(XTRAJ(k, t + 1))) << t << "," << k;
        }
    }
}

// With COEFF_A all zero F = 0: no feedback (G(t) = 0), and every stock equals the recruits into its
// stage in the same period.
TEST_F(ModelController, ZeroCoefficientsGiveNoFeedback) {
    set_model({{{0, 0}, {0, 0}}, {30, 40}, {3, 4}});
    hand_over(moving_path(4));
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 4; ++k) WEIGHTS(p, k) = 0.5f + static_cast<float>(k);
    ASSERT_TRUE(model::CALC_OPT_CONTR(2, 4, 4));
    for (int t = 1; t <= 4; ++t) {
        for (int k = 1; k <= 2; ++k) {
            for (float v : gain_row(2, t, k)) EXPECT_EQ(v, 0.0f) << t << "," << k;
            EXPECT_EQ(XTRAJ(k, t + 1), XTRAJ(2 + k, t + 1)) << t << "," << k;
        }
    }
}

// The present state is taken as it is: fractional stocks and recruits stay in column 1; the states
// after it are whole numbers.
TEST_F(ModelController, PresentStateKeepsItsFractions) {
    set_model({{{0.6f, 0.3f}, {0.0f, 0.85f}}, {100.25f, 49.5f}, {2.1f, 2.8f}});
    hand_over(constant(3, {110, 55, 5, 3}, {1, 1, 1, 1}));
    ASSERT_TRUE(model::CALC_OPT_CONTR(2, 4, 3));
    const float present[] = {100.25f, 49.5f, 2.1f, 2.8f};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(XTRAJ(i, 1), present[i - 1]) << i;
        for (int t = 2; t <= 4; ++t) EXPECT_EQ(XTRAJ(i, t), std::round(XTRAJ(i, t))) << i << "," << t;
    }
}

// A singular D′KD: the box of its period, nothing written, OPT_SOLVED as it was. In the last
// period both weights of the stage are 0; one period earlier, K(T) = diag(1, 0) leaves
// K(T − 1) = R(T − 1) + F′KF − G′D′KF = 0 when the weights of T − 1 are 0.
TEST_F(ModelController, SingularMatrixStopsWithTheBoxOfItsPeriod) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> weights;
        const char* caption;
    };
    const Case cases[] = {
        {"in period T", {{1, 1}, {1, 1}, {0, 0}}, " Ιδιάζουσα μήτρα στην Τ περίοδο"},
        {"in an earlier period", {{1, 1}, {0, 0}, {1, 0}}, " Ιδιάζουσα μήτρα "},
    };
    for (const bool solved_before : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (solved_before ? ", solved before" : ""));
            automation::reset();
            set_model({{{0.5f}}, {100}, {10}});
            Tracking tr = constant(3, {120, 30}, {1, 1});
            tr.weights = c.weights;
            hand_over(tr);
            state::OPT_SOLVED = solved_before;
            EXPECT_FALSE(model::CALC_OPT_CONTR(1, 2, 3));
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, " Η μήτρα (D(pr)KD) είναι ιδιάζουσα ");
            EXPECT_EQ(boxes()[0].caption, c.caption);
            EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
            EXPECT_EQ(state::OPT_SOLVED, solved_before);
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(XTRAJ(1, p), p <= 3 ? 120.0f : -1.0f) << p;
                EXPECT_EQ(XTRAJ(2, p), p <= 3 ? 30.0f : -1.0f) << p;
            }
            for (int p = 1; p <= 3; ++p)
                for (int k = 1; k <= 2; ++k)
                    EXPECT_EQ(WEIGHTS(p, k), c.weights[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(k - 1)]);
            model::delete_controller_files();
        }
    }
}

// Desired values and weights near the top of single precision overflow the recursion: no solution,
// a box, nothing written.
TEST_F(ModelController, ResultsThatAreNotNumbersAreNoSolution) {
    set_model({{{0.5f}}, {100}, {10}});
    hand_over(constant(2, {3e38f, 3e38f}, {3e38f, 3e38f}));
    state::OPT_SOLVED = false;
    EXPECT_FALSE(model::CALC_OPT_CONTR(1, 2, 2));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, " Πρόσεξε ! Υπερχείλιση στον υπολογισμό του αρίστου ελέγχου ");
    EXPECT_FALSE(state::OPT_SOLVED);
    EXPECT_EQ(XTRAJ(1, 1), 3e38f);
    EXPECT_EQ(WEIGHTS(1, 1), 3e38f);
}

// Sizes the arrays cannot hold are refused before anything is opened or written.
TEST_F(ModelController, SizesOutsideTheArraysAreRefused) {
    set_model({{{0.5f}}, {100}, {10}});
    hand_over(constant(2, {120, 30}, {1, 1}));
    const struct {
        int32_t nu, nx, t;
    } cases[] = {{0, 0, 2}, {56, 112, 2}, {1, 3, 2}, {1, 2, 0}, {1, 2, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nu) + " " + std::to_string(c.nx) + " " + std::to_string(c.t));
        EXPECT_FALSE(model::CALC_OPT_CONTR(c.nu, c.nx, c.t));
        EXPECT_FALSE(core::unit_is_file(model::FEEDBACK_UNIT));
        EXPECT_FALSE(scratch_files_exist());
        EXPECT_EQ(XTRAJ(1, 1), 120.0f);
    }
    EXPECT_FALSE(state::OPT_SOLVED);
}

// The largest model and horizon: 55 stages (110 state components) over 199 periods.
TEST_F(ModelController, LargestModelAndHorizon) {
    RatesModel model;
    const int n = state::MAX_STAGES, T = state::MAX_HORIZON;
    model.rates.assign(n, std::vector<float>(n, 0.0f));
    for (int i = 0; i < n; ++i) {
        model.rates[i][i] = 0.75f;
        if (i + 1 < n) model.rates[i][i + 1] = 0.15f;
        model.stocks.push_back(static_cast<float>(50 + i));
        model.inflows.push_back(static_cast<float>(i % 4));
    }
    set_model(model);
    Tracking tr;
    for (int p = 1; p <= T; ++p) {
        std::vector<float> desired, weights;
        for (int k = 1; k <= 2 * n; ++k) {
            desired.push_back(k <= n ? static_cast<float>(55 + k + p % 7) : static_cast<float>(k % 5));
            weights.push_back(k <= n ? 1.0f : 0.25f);
        }
        tr.desired.push_back(desired);
        tr.weights.push_back(weights);
    }
    hand_over(tr);
    ASSERT_TRUE(model::CALC_OPT_CONTR(n, 2 * n, T));
    for (int t = 1; t <= T; ++t) {
        for (int k = 1; k <= n; ++k) {
            ASSERT_TRUE(std::isfinite(XTRAJ(k, t + 1))) << t << "," << k;
            ASSERT_EQ(XTRAJ(n + k, t + 1), WEIGHTS(k, t)) << t << "," << k;
        }
    }
    // The last period's rule sits at record 199 × 55 of FEEDBACK.
    EXPECT_EQ(raw_feedback_row(n, T, n), gain_row(n, T, n));
}

// ---- Against an independent solution ------------------------------------------------------------

using Matrix = std::vector<std::vector<double>>;

// The tracking problem solved as one least-squares problem in the controls of all periods:
// x(t) = F x(t − 1) + D u(t), cost Σ (x(t) − xd(t))′ R(t) (x(t) − xd(t)); the normal equations
// solved in double precision. Returns u(1).
std::vector<double> batch_first_control(const Matrix& F, const std::vector<double>& x0, const Tracking& tr) {
    const std::size_t nx = x0.size(), n = nx / 2, T = tr.desired.size(), m = n * T;
    // x(t) = Φ(t) x0 + Σ_s Γ(t, s) u(s): response of x(t) to x0 and to each control.
    std::vector<Matrix> phi_u(T, Matrix(nx, std::vector<double>(m, 0.0)));
    std::vector<std::vector<double>> phi_x(T, std::vector<double>(nx, 0.0));
    std::vector<double> prev_x = x0;
    Matrix prev_u(nx, std::vector<double>(m, 0.0));
    for (std::size_t t = 0; t < T; ++t) {
        for (std::size_t i = 0; i < nx; ++i) {
            for (std::size_t j = 0; j < nx; ++j) {
                phi_x[t][i] += F[i][j] * prev_x[j];
                for (std::size_t c = 0; c < m; ++c) phi_u[t][i][c] += F[i][j] * prev_u[j][c];
            }
        }
        for (std::size_t k = 0; k < n; ++k) {  // D u(t): recruits enter the stock and the recruitment half
            phi_u[t][k][t * n + k] += 1.0;
            phi_u[t][n + k][t * n + k] += 1.0;
        }
        prev_x = phi_x[t];
        prev_u = phi_u[t];
    }
    Matrix normal(m, std::vector<double>(m, 0.0));
    std::vector<double> rhs(m, 0.0);
    for (std::size_t t = 0; t < T; ++t) {
        for (std::size_t i = 0; i < nx; ++i) {
            const double w = tr.weights[t][i];
            const double miss = tr.desired[t][i] - phi_x[t][i];
            for (std::size_t a = 0; a < m; ++a) {
                rhs[a] += phi_u[t][i][a] * w * miss;
                for (std::size_t b = 0; b < m; ++b) normal[a][b] += phi_u[t][i][a] * w * phi_u[t][i][b];
            }
        }
    }
    const Matrix inverse = reference_inverse(normal);
    std::vector<double> u1(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t b = 0; b < m; ++b) u1[k] += inverse[k][b] * rhs[b];
    return u1;
}

// The first-period control from the controller's gains, before rounding, agrees with the batch
// solution to a relative 1e-4.
TEST_F(ModelController, FirstControlAgreesWithABatchLeastSquaresSolution) {
    const RatesModel model = three_stages();
    for (int T : {1, 2, 6}) {
        SCOPED_TRACE(T);
        set_model(model);
        const Tracking tr = moving_path(T);
        hand_over(tr);
        ASSERT_TRUE(model::CALC_OPT_CONTR(3, 6, T));
        Matrix F(6, std::vector<double>(6, 0.0));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) F[i][j] = model.rates[j][i];
        std::vector<double> x0;
        for (float s : model.stocks) x0.push_back(s);
        for (float r : model.inflows) x0.push_back(r);
        const std::vector<double> batch = batch_first_control(F, x0, tr);

        const std::vector<float> g = feed_forward(3, 1);
        double scale = 0.0;
        for (double b : batch) scale = std::max(scale, std::fabs(b));
        ASSERT_GT(scale, 1.0);
        for (int k = 1; k <= 3; ++k) {
            const std::vector<float> G = gain_row(3, 1, k);
            double u = g[static_cast<std::size_t>(k - 1)];
            for (std::size_t j = 0; j < 6; ++j) u += static_cast<double>(G[j]) * x0[j];
            EXPECT_LT(std::fabs(u - batch[static_cast<std::size_t>(k - 1)]) / scale, 1e-4)
                << k << ": " << u << " against " << batch[static_cast<std::size_t>(k - 1)];
            EXPECT_NEAR(WEIGHTS(k, 1), u, 0.5 + 1e-3) << k;
        }
        model::delete_controller_files();
    }
}

}  // namespace
