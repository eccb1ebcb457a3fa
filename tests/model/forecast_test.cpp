// COMPUTE_PROJECTIONS_T: the worked one-stage example cell by cell, rounding for display while the
// recursion goes on unrounded, M = 0, a singular I − A ("?" in the long-run row and its outflows),
// totals of 0, the prerequisites of both forecasts, every N up to 55, and agreement with an
// independent double-precision computation on the sample models.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/forecast.h"
#include "model/i_minus_a.h"
#include "model/q_forecast.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/model/reference_solve.h"
#include "tests/model/shown_table.h"

namespace {

using namespace model_test;
using state::KIND_FORECAST;
using state::LIMIT_ROW;
using state::NO_VALUE;

const std::string kMissing = ShownTable::value(NO_VALUE, KIND_FORECAST);

std::string v(float x) { return ShownTable::value(x, KIND_FORECAST); }

// The forecast table of N stages and M periods: the last table shown.
ShownTable forecast_table(int32_t n, int32_t m) {
    const auto shown = pages();
    const int32_t ncols = 2 * n + 3;
    const std::size_t count = static_cast<std::size_t>((ncols + 10) / 11);
    if (shown.size() < count) throw std::runtime_error("no forecast table");
    return ShownTable(shown, shown.size() - count, KIND_FORECAST, ncols, m + 2);
}

// A row of the table: its label, the stocks with their shares of the total (missing when the total
// is 0), the total, the index (the exact value, as the nearest single-precision number) and the
// recruitment.
void expect_row(const ShownTable& t, int32_t r, int32_t row_number, const std::vector<float>& stocks, double index,
                float recruits) {
    const int32_t n = static_cast<int32_t>(stocks.size());
    float total = 0.0f;
    for (float s : stocks) total += s;
    EXPECT_EQ(t.row_label(r), ShownTable::label(row_number, KIND_FORECAST)) << r;
    for (int32_t k = 1; k <= n; ++k) {
        EXPECT_EQ(t.cell(r, 2 * k - 1), v(stocks[k - 1])) << r << "," << k;
        const double share = stocks[k - 1] * 100.0 / total;
        EXPECT_EQ(t.cell(r, 2 * k), total == 0.0f ? kMissing : v(static_cast<float>(share))) << r << "," << k;
    }
    EXPECT_EQ(t.cell(r, 2 * n + 1), v(total)) << r;
    EXPECT_EQ(t.cell(r, 2 * n + 2), v(static_cast<float>(index))) << r;
    EXPECT_EQ(t.cell(r, 2 * n + 3), v(recruits)) << r;
}

// One stage staying at the rate 0.5, 100 people, 10 recruits a period, M = 2: 100, 60, 40 and the
// long-run stock NINT(10 × 2) = 20.
TEST(ModelForecast, OneStageExample) {
    fresh_program();
    load_model(fixture("one_stage.d"));
    model::COMPUTE_PROJECTIONS_T(0);
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(pages().size(), 1u);
    const ShownTable t = forecast_table(1, 2);
    EXPECT_EQ(t.title(1), "Εμφάνιση επιλεγμένων μεταβλητών.");
    expect_row(t, 1, 0, {100}, 100, 10);
    expect_row(t, 2, 1, {60}, 60, 10);
    expect_row(t, 3, 2, {40}, 40, 10);
    expect_row(t, 4, LIMIT_ROW, {20}, 20, 10);
    EXPECT_EQ(t.cell(1, 2), v(100.0f));
    EXPECT_EQ(pages()[0].rows(), 4);
    EXPECT_EQ(pages()[0].cols(), 6);

    // The headers, byte for byte, and what the printer draws of them.
    const std::string headers[] = {"    x_ 1", "Ποσοστά (%)", "Σύνολο", "Ποσοστά (%)", "Συν. εισερχομ."};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(state::COL_LABELS(c).str(), core::fit(headers[c - 1], 20)) << c;
        EXPECT_EQ(t.header(c), ShownTable::header_text(headers[c - 1], KIND_FORECAST)) << c;
    }

    // The paths: stocks and their totals; leavers at the leaving rate 0.5, rounded.
    const float stock[] = {100, 60, 40, 20}, out[] = {50, 30, 20, 10};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(state::STOCK_PATH(r, 1), stock[r - 1]) << r;
        EXPECT_EQ(state::STOCK_PATH(r, 2), stock[r - 1]) << r;
        EXPECT_EQ(state::OUTFLOW_PATH(r, 1), out[r - 1]) << r;
        EXPECT_EQ(state::OUTFLOW_PATH(r, 2), out[r - 1]) << r;
    }
    EXPECT_EQ(state::STOCK_PATH(5, 1), 0.0f);
    EXPECT_EQ(state::OUTFLOW_PATH(5, 2), 0.0f);
}

// 25 people, rate 0.5, no recruits: 12.5 is shown as 13, and the next period is half of 12.5 (6),
// not half of 13 (7).
TEST(ModelForecast, StocksAreRoundedForDisplayOnly) {
    fresh_program();
    load_model(fixture("half_stock.d"));
    model::COMPUTE_PROJECTIONS_T(0);
    const ShownTable t = forecast_table(1, 2);
    expect_row(t, 1, 0, {25}, 100, 0);
    expect_row(t, 2, 1, {13}, 52, 0);
    expect_row(t, 3, 2, {6}, 24, 0);
    expect_row(t, 4, LIMIT_ROW, {0}, 0, 0);
    EXPECT_EQ(state::OUTFLOW_PATH(2, 1), 7.0f);  // 13 × 0.5 = 6.5, away from zero
}

// M = 0: period 0 and the long-run row.
TEST(ModelForecast, ZeroPeriodsShowTheInitialAndTheLongRunStock) {
    fresh_program();
    load_model(write_file("m0.d", "1 0\n0.5\n100\n10 0\n"));
    model::COMPUTE_PROJECTIONS_T(0);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].rows(), 2);
    const ShownTable t = forecast_table(1, 0);
    expect_row(t, 1, 0, {100}, 100, 10);
    expect_row(t, 2, LIMIT_ROW, {20}, 20, 10);
    EXPECT_EQ(state::STOCK_PATH(2, 1), 20.0f);
    EXPECT_EQ(state::STOCK_PATH(3, 1), 0.0f);
}

// A singular I − A: its box before the table, then the forecast with "?" for the long-run stock,
// its total, shares and index, never the long-run stock of the model before; the long-run row of
// both paths is missing too.
TEST(ModelForecast, SingularIMinusALeavesTheLongRunRowMissing) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    model::COMPUTE_PROJECTIONS_T(0);  // long-run stock (33, 67)
    EXPECT_EQ(state::STOCK_PATH(3 + 2, 1), 33.0f);

    fresh_program();
    load_model(fixture("singular.d"));
    model::COMPUTE_PROJECTIONS_T(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, " Η μήτρα (Ι - Α) είναι ιδιάζουσα ");
    EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
    const auto events = automation::events();
    std::size_t box = events.size(), page = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == automation::Event::Kind::Box && box == events.size()) box = i;
        if (events[i].kind == automation::Event::Kind::WindowOpened && page == events.size()) page = i;
    }
    EXPECT_LT(box, page);
    ASSERT_EQ(pages().size(), 1u);  // the forecast only: no table of I − A or of an inverse

    const ShownTable t = forecast_table(2, 1);
    expect_row(t, 1, 0, {10, 20}, 100, 2);
    expect_row(t, 2, 1, {16, 16}, 3200.0 / 30.0, 2);
    EXPECT_EQ(t.row_label(3), ShownTable::label(LIMIT_ROW, KIND_FORECAST));
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(t.cell(3, c), kMissing) << c;
    EXPECT_EQ(t.cell(3, 7), v(2));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(state::STOCK_PATH(3, k), NO_VALUE) << k;
        EXPECT_EQ(state::OUTFLOW_PATH(3, k), NO_VALUE) << k;
    }
    EXPECT_EQ(state::STOCK_PATH(2, 3), 32.0f);
    EXPECT_EQ(state::OUTFLOW_PATH(2, 3), 0.0f);  // nobody leaves
}

// Every stock rounds to 0: no share or index is formed from a total of 0. Row 1's index stays 100.
TEST(ModelForecast, TotalOfZeroShowsMissingSharesAndIndex) {
    fresh_program();
    load_model(write_file("empty.d", "2 1\n0.5 0\n0 0.5\n0.4 0\n0 0 0\n"));
    model::COMPUTE_PROJECTIONS_T(0);
    const ShownTable t = forecast_table(2, 1);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.cell(r, 1), v(0)) << r;
        EXPECT_EQ(t.cell(r, 2), kMissing) << r;
        EXPECT_EQ(t.cell(r, 4), kMissing) << r;
        EXPECT_EQ(t.cell(r, 5), v(0)) << r;
        EXPECT_EQ(t.cell(r, 6), r == 1 ? v(100) : kMissing) << r;
    }
}

// The prerequisites of both forecasts, in order, each with its box and nothing else: the data read,
// the counts turned into rates (the information icon), the initial data shown, M within 0..198.
TEST(ModelForecast, BothForecastsRefuseWithTheBoxOfTheMissingStep) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* text;
        const char* caption;
        int32_t style;
    };
    const auto read = [](const std::string& path) {
        open_data_file(path);
        read_data();
    };
    const Case cases[] = {
        {"nothing read", [] {}, " Προηγείται η ανάγνωση των δεδομένων. ", " Δεν διαβάστηκαν τα δεδομένα ",
         win::MSG_WARNING},
        {"counts not converted", [&] { read(fixture("three_counts.d")); },
         " Προηγείται ο υπολογισμός της μήτρας Α των συντελεστών. ",
         " Εμφάνισε τα δεδομένα για τον υπολογισμό της μήτρας Α ", win::MSG_INFO},
        {"rates read, initial data not shown", [&] { read(fixture("two_stages.d")); },
         " Προηγείται η «Εμφάνιση αρχικών στοιχείων». ", " Δεν εμφανίστηκαν τα αρχικά στοιχεία ",
         win::MSG_WARNING},
        {"M = 199", [] { load_model(write_file("m199.d", "1 199\n0.5\n100\n10 0\n")); },
         " Ο αριθμός των περιόδων πρόβλεψης M είναι 199, ενώ πρέπει να είναι από 0 έως 198. ",
         " Πρόσεξε ! Λάθος στον αριθμό των περιόδων ", win::MSG_WARNING},
        {"M = -1", [] { load_model(write_file("m-1.d", "1 -1\n0.5\n100\n10 0\n")); },
         " Ο αριθμός των περιόδων πρόβλεψης M είναι -1, ενώ πρέπει να είναι από 0 έως 198. ",
         " Πρόσεξε ! Λάθος στον αριθμό των περιόδων ", win::MSG_WARNING},
    };
    const struct {
        const char* name;
        void (*action)(int32_t);
    } actions[] = {{"usual", model::COMPUTE_PROJECTIONS_T}, {"Q", model::COMPUTE_PROJECTIONS_Q}};
    for (const auto& a : actions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.name) + ": " + c.name);
            fresh_program();
            c.setup();
            automation::reset();
            state::STOCK_PATH.fill(-1.0f);
            a.action(0);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, c.text);
            EXPECT_EQ(boxes()[0].caption, c.caption);
            EXPECT_EQ(boxes()[0].style, c.style);
            EXPECT_TRUE(pages().empty());
            EXPECT_EQ(state::STOCK_PATH(1, 1), -1.0f);
        }
    }
}

// The sample files as a new user takes them, all from the menu: open, read, show the initial
// data, then I − A with its inverse, the usual forecast and the Q forecast, each with its tables and
// no box; the first page of each forecast is kept as a picture in the build tree.
class ModelForecastSamples : public testing::TestWithParam<const char*> {};

TEST_P(ModelForecastSamples, FromTheMenu) {
    fresh_program();
    const std::string name = open_example_from_menu(GetParam());
    ASSERT_TRUE(automation::choose_menu(3, 1));  // "&Ανάγνωση δεδομένων"
    ASSERT_TRUE(automation::choose_menu(3, 3));  // "Ε&μφάνιση αρχικών στοιχείων"
    ASSERT_TRUE(state::INITIAL_DATA_SHOWN);
    const int32_t n = state::N_STAGES;
    const auto blocks = [](int32_t ncols) { return static_cast<std::size_t>((ncols + 10) / 11); };
    const struct {
        const char* text;
        int32_t menu, item;
        std::size_t pages;
    } actions[] = {
        {"Ε&μφάνιση της μήτρας [Ι-Α]", 3, 5, 2},
        {"&Συνήθεις προβλέψεις", 4, 3, blocks(2 * n + 3)},
        {"&Προβλέψεις με τη μήτρα Q", 4, 6, 1 + blocks(2 * n + 2)},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.text);
        automation::reset();
        EXPECT_EQ(automation::menu_bar()[a.menu - 1].items[a.item - 1].text, a.text);
        const std::string picture =
            artefact(name + "_" + std::to_string(a.menu) + "_" + std::to_string(a.item) + ".png");
        automation::queue_user_action([picture] { automation::save_png(63, picture); });
        ASSERT_TRUE(automation::choose_menu(a.menu, a.item));
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(pages().size(), a.pages);
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
    // The last table is the Q forecast: periods 0..M, the index 100 in period 0.
    const ShownTable t(pages(), 1, KIND_FORECAST, 2 * n + 2, state::N_PERIODS + 1);
    EXPECT_EQ(t.row_label(state::N_PERIODS + 1), ShownTable::label(state::N_PERIODS, KIND_FORECAST));
    EXPECT_EQ(t.cell(1, 2 * n + 2), v(100));
}

INSTANTIATE_TEST_SUITE_P(Examples, ModelForecastSamples,
                         testing::Values("rates_example.d", "counts_example.d", "shares_example.d"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('_'));
                         });

// Every N from 1 to 55: 2N + 3 columns, the stages' headers, the total, the index and the
// recruitment where they belong, and the paths' N + 1 columns.
TEST(ModelForecast, EveryStageCountFromOneTo55) {
    for (int n = 1; n <= state::MAX_STAGES; ++n) {
        SCOPED_TRACE(n);
        set_model(chain_model(n, 4));
        state::TABLE.fill(-7.0f);
        model::project_usual_forecast(n, 4);
        EXPECT_EQ(state::COL_LABELS(2 * n - 1).str(), core::fit("    x_" + core::two_position(n), 20));
        EXPECT_EQ(state::COL_LABELS(2 * n + 3).str(), core::fit("Συν. εισερχομ.", 20));
        EXPECT_EQ(state::TABLE(1, 2 * n - 1), static_cast<float>(10 + 3 * (n - 1)));
        EXPECT_FLOAT_EQ(state::TABLE(2, 2 * n + 2), state::TABLE(2, 2 * n + 1) / state::TABLE(1, 2 * n + 1) * 100.0f);
        EXPECT_EQ(state::TABLE(6, 2 * n + 3), state::INFLOW_TOTAL);
        EXPECT_EQ(state::ROW_NUMBERS(6), LIMIT_ROW);
        if (2 * n + 4 <= state::MAX_TABLE_COLS) {
            EXPECT_EQ(state::TABLE(1, 2 * n + 4), 0.0f);
        }
        EXPECT_EQ(state::STOCK_PATH(6, n + 1), state::TABLE(6, 2 * n + 1));
        EXPECT_NE(state::STOCK_PATH(6, n), NO_VALUE);
    }
}

// The largest model through the action: 113 columns in 11 blocks, the last block with the total,
// the index and the recruitment.
TEST(ModelForecast, FiftyFiveStagesShowAllColumns) {
    fresh_program();
    load_model(write_file("n55.d", rates_file(chain_model(55, 198))));
    model::COMPUTE_PROJECTIONS_T(0);
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(pages().size(), 11u);
    const ShownTable t = forecast_table(55, 198);
    EXPECT_EQ(t.header(109), ShownTable::header_text("    x_55", KIND_FORECAST));
    EXPECT_EQ(t.header(113), ShownTable::header_text("Συν. εισερχομ.", KIND_FORECAST));
    EXPECT_EQ(pages()[10].cols(), 4);
    EXPECT_EQ(pages()[10].rows(), 200);
    EXPECT_EQ(t.row_label(200), ShownTable::label(LIMIT_ROW, KIND_FORECAST));
    EXPECT_EQ(t.cell(200, 113), v(state::INFLOW_TOTAL));
    EXPECT_EQ(t.cell(1, 111), v(state::TABLE(1, 111)));
}

// The sample models against a double-precision computation of the same recursion, formed
// independently: every shown stock, share, total and index agrees to the last displayed digit, and
// so do the long-run stock (from an inverse by elimination with row exchanges) and the outflows.
TEST(ModelForecast, AgreesWithAnIndependentComputation) {
    for (const char* file : {"rates_example.d", "counts_example.d", "shares_example.d"}) {
        SCOPED_TRACE(file);
        fresh_program();
        load_model(example(file));
        const int n = state::N_STAGES, m = state::N_PERIODS;
        std::vector<std::vector<double>> a(n, std::vector<double>(n)), i_minus_a(n, std::vector<double>(n));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                a[i][j] = state::TRANSITION(i + 1, j + 1);
                i_minus_a[i][j] = (i == j ? 1.0 : 0.0) - a[i][j];
            }
        model::COMPUTE_PROJECTIONS_T(0);
        EXPECT_TRUE(boxes().empty());
        const ShownTable t = forecast_table(n, m);

        auto round_half_away = [](double x) { return std::round(x); };
        std::vector<std::vector<double>> rows;  // rounded stocks per table row
        std::vector<double> x(n);
        for (int i = 0; i < n; ++i) x[i] = state::INITIAL_STOCK(i + 1);
        for (int r = 0; r <= m; ++r) {
            if (r > 0) {
                std::vector<double> next(n, 0.0);
                for (int i = 0; i < n; ++i) {
                    for (int j = 0; j < n; ++j) next[i] += x[j] * a[j][i];
                    next[i] += state::INFLOWS(i + 1);
                }
                x = next;
            }
            std::vector<double> shown(n);
            for (int i = 0; i < n; ++i) shown[i] = round_half_away(x[i]);
            rows.push_back(shown);
        }
        const auto inverse = reference_inverse(i_minus_a);
        ASSERT_FALSE(inverse.empty());
        std::vector<double> limit(n, 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) limit[i] += round_half_away(state::INFLOWS(j + 1) * inverse[j][i]);
        rows.push_back(limit);

        double base = 0.0;
        for (double s : rows[0]) base += s;
        for (int r = 1; r <= m + 2; ++r) {
            const auto& s = rows[r - 1];
            double total = 0.0;
            for (double y : s) total += y;
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(t.cell(r, 2 * k - 1), v(static_cast<float>(s[k - 1]))) << r << "," << k;
                EXPECT_EQ(t.cell(r, 2 * k), v(static_cast<float>(s[k - 1] * 100.0 / total))) << r << "," << k;
                const double leavers = round_half_away(s[k - 1] * static_cast<double>(state::LEAVERS(k)));
                EXPECT_EQ(state::OUTFLOW_PATH(r, k), static_cast<float>(leavers)) << r << "," << k;
            }
            EXPECT_EQ(t.cell(r, 2 * n + 1), v(static_cast<float>(total))) << r;
            EXPECT_EQ(t.cell(r, 2 * n + 2), v(static_cast<float>(total / base * 100.0))) << r;
        }
    }
}

}  // namespace
