// COMPUTE_PROJECTIONS_Q: the matrix Q and the forecast of the worked two-stage example, one stage
// that keeps its stock, M = 0, the refusal without recruitment, STOCK_PATH only for a chart
// request, every N up to 55, and a forecast that goes on from the Q it showed.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/q_forecast.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/model/shown_table.h"

namespace {

using namespace model_test;
using state::KIND_FORECAST;
using state::KIND_Q_MATRIX;

std::string v(float x, int32_t kind = KIND_FORECAST) { return ShownTable::value(x, kind); }

// The Q table (N x N, rows of 20 per page) and the forecast table after it.
struct QTables {
    ShownTable q, forecast;
};
QTables q_tables(int32_t n, int32_t m) {
    const auto shown = pages();
    ShownTable q(shown, 0, KIND_Q_MATRIX, n, n);
    ShownTable forecast(shown, q.end(), KIND_FORECAST, 2 * n + 2, m + 1);
    if (forecast.end() != shown.size()) throw std::runtime_error("pages beyond the two tables");
    return {q, forecast};
}

// A = [[0.5, 0.2], [0.1, 0.6]], leaving rates 0.3, recruits (10, 20): Q = [[0.6, 0.4], [0.2, 0.8]];
// from (100, 50) period 1 is (70, 80), and the total stays 150 with the index 100.
TEST(ModelQForecast, TwoStageExample) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    model::COMPUTE_PROJECTIONS_Q(0);
    EXPECT_TRUE(boxes().empty());
    const QTables t = q_tables(2, 3);

    EXPECT_EQ(pages()[0].text(15, 28), "Η μήτρα Q για προβλέψεις με σταθερό συνολικό δυναμικό.");
    const float q[2][2] = {{0.6f, 0.4f}, {0.2f, 0.8f}};
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(t.q.row_label(i), ShownTable::label(i, KIND_Q_MATRIX));
        EXPECT_EQ(t.q.header(i), ShownTable::header_text("Στήλη" + core::two_position(i), KIND_Q_MATRIX));
        for (int j = 1; j <= 2; ++j) {
            EXPECT_NEAR(model::MATRIX_Q(i, j), q[i - 1][j - 1], 1e-6) << i << "," << j;
            EXPECT_EQ(t.q.cell(i, j), v(model::MATRIX_Q(i, j), KIND_Q_MATRIX)) << i << "," << j;
        }
    }

    const std::string headers[] = {"    x_ 1", "Ποσοστά (%)", "    x_ 2", "Ποσοστά (%)", "Σύνολο", "Ποσοστά (%)"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(state::COL_LABELS(c).str(), core::fit(headers[c - 1], 20)) << c;
        EXPECT_EQ(t.forecast.header(c), ShownTable::header_text(headers[c - 1], KIND_FORECAST)) << c;
    }
    EXPECT_EQ(pages()[1].cols(), 7);  // no recruitment column
    EXPECT_EQ(pages()[1].rows(), 4);  // periods 0..3, no long-run row
    const float first[] = {100, 50}, second[] = {70, 80};
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(t.forecast.cell(1, 2 * k - 1), v(first[k - 1]));
        EXPECT_EQ(t.forecast.cell(2, 2 * k - 1), v(second[k - 1]));
        EXPECT_EQ(t.forecast.cell(2, 2 * k), v(second[k - 1] * 100.0f / 150.0f));
    }
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.forecast.row_label(r), ShownTable::label(r - 1, KIND_FORECAST)) << r;
        EXPECT_EQ(t.forecast.cell(r, 5), v(150)) << r;
        EXPECT_EQ(t.forecast.cell(r, 6), v(100)) << r;
    }
}

// One stage that keeps half and loses half, every leaver replaced: Q = (1), the stock stays.
// With M = 0 the forecast is the one row of period 0.
TEST(ModelQForecast, OneStageKeepsItsStock) {
    const struct {
        const char* name;
        std::string file;
        int32_t m;
    } cases[] = {{"M = 2", fixture("one_stage.d"), 2}, {"M = 0", write_file("m0.d", "1 0\n0.5\n100\n10 0\n"), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        load_model(c.file);
        model::COMPUTE_PROJECTIONS_Q(0);
        const QTables t = q_tables(1, c.m);
        EXPECT_EQ(t.q.cell(1, 1), v(1.0f, KIND_Q_MATRIX));
        EXPECT_EQ(pages()[1].rows(), c.m + 1);
        for (int r = 1; r <= c.m + 1; ++r) {
            EXPECT_EQ(t.forecast.row_label(r), ShownTable::label(r - 1, KIND_FORECAST));
            for (int col : {1, 3}) EXPECT_EQ(t.forecast.cell(r, col), v(100)) << r << "," << col;
            for (int col : {2, 4}) EXPECT_EQ(t.forecast.cell(r, col), v(100)) << r << "," << col;
        }
    }
}

// No recruitment at all: the shares of the recruits are undefined, so the action is refused.
TEST(ModelQForecast, RefusedWithoutRecruitment) {
    fresh_program();
    load_model(fixture("half_stock.d"));
    model::MATRIX_Q.fill(-3.0f);
    model::COMPUTE_PROJECTIONS_Q(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              " Το σύνολο των εισερχομένων είναι 0: δεν ορίζονται τα ποσοστά κατανομής τους στα στάδια. ");
    EXPECT_EQ(boxes()[0].caption, " Πρόσεξε ! Δεν υπάρχουν εισερχόμενοι ");
    EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(model::MATRIX_Q(1, 1), -3.0f);
}

// STOCK_PATH is the Q forecast's only while a Q chart is requested, and then only rows 1..M + 1.
TEST(ModelQForecast, StockPathOnlyForAChartRequest) {
    for (bool requested : {false, true}) {
        SCOPED_TRACE(requested);
        fresh_program();
        load_model(fixture("two_stages.d"));
        state::STOCK_PATH.fill(-1.0f);
        state::Q_CHART_REQ = requested;
        model::COMPUTE_PROJECTIONS_Q(0);
        ASSERT_EQ(pages().size(), 2u);
        const float expected[4][3] = {{100, 50, 150}, {70, 80, 150}};
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(state::STOCK_PATH(1, k), requested ? expected[0][k - 1] : -1.0f) << k;
            EXPECT_EQ(state::STOCK_PATH(2, k), requested ? expected[1][k - 1] : -1.0f) << k;
            EXPECT_EQ(state::STOCK_PATH(4, k), requested ? state::TABLE(4, 2 * k - 1) : -1.0f) << k;
            EXPECT_EQ(state::STOCK_PATH(5, k), -1.0f) << k;
        }
        EXPECT_EQ(state::STOCK_PATH(1, 4), -1.0f);
    }
}

// Every N from 1 to 55: Q of N x N, the forecast with 2N + 2 columns and the total kept when the
// shares of the recruits sum to 1 and every row with its leaving rate sums to 1.
TEST(ModelQForecast, EveryStageCountFromOneTo55) {
    for (int n = 1; n <= state::MAX_STAGES; ++n) {
        SCOPED_TRACE(n);
        RatesModel model;
        model.periods = 3;
        model.rates.assign(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n), 0.0f));
        for (int i = 0; i < n; ++i) {
            model.rates[i][i] = 0.5f;
            if (i + 1 < n) model.rates[i][i + 1] = 0.25f;
            model.stocks.push_back(64.0f);  // whole numbers all the way
            model.inflows.push_back(i == 0 ? 4.0f : 0.0f);
        }
        set_model(model);
        model::form_matrix_q(n);
        auto stocks = std::make_unique<model::StockRows>();
        state::TABLE.fill(-7.0f);
        model::project_q_forecast(n, 3, model::MATRIX_Q, state::INITIAL_STOCK, *stocks);
        EXPECT_EQ(model::MATRIX_Q(n, 1), (n == 1 ? 0.5f : 0.0f) + state::LEAVERS(n));
        EXPECT_EQ(state::COL_LABELS(2 * n - 1).str(), core::fit("    x_" + core::two_position(n), 20));
        EXPECT_EQ(state::COL_LABELS(2 * n + 2).str(), core::fit("Ποσοστά (%)", 20));
        EXPECT_EQ(state::TABLE(1, 2 * n + 3), 0.0f);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(state::TABLE(r, 2 * n + 1), 64.0f * static_cast<float>(n)) << r;
            EXPECT_EQ((*stocks)(r, n + 1), 64.0f * static_cast<float>(n)) << r;
            EXPECT_EQ(state::ROW_NUMBERS(r), r - 1);
        }
    }
}

// The forecast goes on from the Q and the stocks it showed, also when an action run while the Q
// table waits for its click puts another model in place.
TEST(ModelQForecast, ForecastIsOfTheQShown) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    automation::queue_user_action([] {
        set_model({{{0.9f}}, {1000}, {5}});
        state::N_PERIODS = 7;
    });
    model::COMPUTE_PROJECTIONS_Q(0);
    ASSERT_EQ(state::N_STAGES, 1);
    const QTables t = q_tables(2, 3);
    EXPECT_EQ(t.forecast.cell(2, 1), v(70));
    EXPECT_EQ(t.forecast.cell(2, 3), v(80));
    EXPECT_EQ(t.forecast.cell(4, 5), v(150));
}

}  // namespace
