// The charts of the forecasts and of the optimal control, driven from the menu as the planner does:
// a stock chart armed before the usual forecast, both usual charts in one run, nine names that
// withdraw both, a singular I − A, a Q request armed while the usual forecast's table waits, the Q
// chart, and the chart per stage after an optimal control with its statistics. The stock chart and
// the chart per stage are kept as pictures in the build tree (artefacts/) and checked on a few
// pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "display/graph_type.h"
#include "platform/automation.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;
using automation::choose_item;
using automation::press_button;
using automation::type_text;
using display::CHART_UNIT;
namespace G = display::GRAPHTYPE;

// Menu 4, "Ει&δικές διεργασίες".
constexpr int32_t SPECIAL = 4;
constexpr int32_t STOCK_CHART = 1, OUTFLOW_CHART = 2, USUAL_FORECAST = 3, Q_CHART = 5, Q_FORECAST = 6,
                  OPTIMAL = 8, STAGE_CHART = 9;

std::string x_name(int c) { return "    x_" + core::two_position(c); }
std::string w_name(int c) { return "    w_" + core::two_position(c); }

void choose(int32_t item) { ASSERT_TRUE(automation::choose_menu(SPECIAL, item)); }

// What one chart window showed, as read back from the module after it closed.
struct Chart {
    std::vector<std::string> legends;
    int32_t points = 0;
    std::string last_label;
    std::string title;
};
Chart last_chart() {
    Chart c;
    const int32_t n = G::LINE_CHART_REC.SERIES_PRESET_COUNT;
    for (int32_t s = 1; s <= n; ++s) c.legends.emplace_back(core::trim_right(G::CHART_LEGEND(s).str()));
    c.points = n > 0 ? G::LINE_SERIES_RECS[0].POINT_COUNT : 0;
    if (c.points > 0) c.last_label = std::string(core::trim_right(G::CHART_XLABELS(c.points).str()));
    c.last_label.erase(0, c.last_label.find_first_not_of(' '));
    c.title = std::string(core::trim_right(G::LINE_CHART_REC.MAIN_TITLE.str()));
    return c;
}

int charts_shown() {
    int n = 0;
    for (const auto& w : automation::windows()) n += w.unit == CHART_UNIT;
    return n;
}

// Chart space (10240 x 7680; plot area 1300..8940 x 1248..6032) onto the 640 x 480 surface.
int px(double x) { return static_cast<int>(std::lround(x * 639 / 10240)); }
int py(double y) { return static_cast<int>(std::lround(y * 479 / 7680)); }

// As a new user: the sample file opened, read and shown; the stock chart armed; the usual forecast
// run; three series chosen with a title and a label; the chart of M + 2 points, the long-run stock
// last. Kept as a picture and checked on a few pixels.
TEST(ForecastChart, StockChartOfTheUsualForecastFromTheMenu) {
    fresh_program();
    support::TempCurrentDir keep_cwd;  // the file dialog moves the current directory
    open_example_from_menu("rates_example.d");
    ASSERT_TRUE(automation::choose_menu(3, 1));
    ASSERT_TRUE(automation::choose_menu(3, 3));
    automation::reset();
    choose(STOCK_CHART);
    EXPECT_TRUE(state::STOCK_CHART_REQ);
    automation::queue_dialog({choose_item(1005, x_name(1)), choose_item(1005, x_name(2)),
                              choose_item(1005, "   Σύνολο"), type_text(1006, "Πρόβλεψη δυναμικού"),
                              type_text(1007, "Άτομα"), press_button(1)});
    choose(USUAL_FORECAST);

    EXPECT_FALSE(state::STOCK_CHART_REQ);
    ASSERT_EQ(charts_shown(), 1);
    const Chart c = last_chart();
    EXPECT_EQ(c.legends, (std::vector<std::string>{x_name(1), x_name(2), "   Σύνολο"}));
    EXPECT_EQ(c.points, 12);  // periods 0..10 and the long-run stock
    EXPECT_EQ(c.last_label, "11");
    EXPECT_EQ(c.title, "Πρόβλεψη δυναμικού");
    for (int32_t p = 1; p <= 12; ++p) {
        EXPECT_EQ(G::CHART_Y(p), state::STOCK_PATH(p, 1)) << p;
        EXPECT_EQ(G::CHART_Y(24 + p), state::STOCK_PATH(p, 6)) << p;
    }
    EXPECT_TRUE(automation::boxes().empty());

    ASSERT_TRUE(automation::save_png(CHART_UNIT, artefact("stock_chart.png")));
    const auto& y = G::LINE_AXIS_RECS[1];
    const auto at_point = [&](int32_t s, int32_t p) {
        const double v = G::CHART_Y((s - 1) * 12 + p);
        return automation::pixel(CHART_UNIT, px(1300 + (p - 0.5) / 12 * 7640),
                                 py(6032 - (v - y.AXIS_LOW) / (y.AXIS_HIGH - y.AXIS_LOW) * 4784));
    };
    EXPECT_EQ(automation::pixel(CHART_UNIT, px(9500), py(3000)), win::DEFAULT_PALETTE[15]);  // right of the plot
    EXPECT_EQ(automation::pixel(CHART_UNIT, px(5000), py(6032)), win::DEFAULT_PALETTE[0]);   // the X axis
    EXPECT_EQ(automation::pixel(CHART_UNIT, px(1300), py(3000)), win::DEFAULT_PALETTE[0]);   // the Y axis
    EXPECT_EQ(at_point(2, 6), win::DEFAULT_PALETTE[12]);   // stage 2: the solid red line
    EXPECT_EQ(at_point(2, 12), win::DEFAULT_PALETTE[12]);  // to its last point, the long-run stock
}

// Both usual charts in one run: the stock chart first, then the outflow chart, which offers the
// outflow names and keeps the title typed for the first; both requests cleared.
TEST(ForecastChart, BothUsualChartsStockFirst) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    choose(STOCK_CHART);
    choose(OUTFLOW_CHART);
    automation::queue_dialog({choose_item(1005, x_name(2)), type_text(1006, "Τίτλος"), press_button(1)});
    automation::queue_dialog({choose_item(1005, w_name(1)), press_button(1)});
    choose(USUAL_FORECAST);

    const auto dialogs = automation::dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].controls.at(1).items.front(), core::fit(x_name(1), 20));
    EXPECT_EQ(dialogs[1].controls.at(1).items.front(), core::fit(w_name(1), 20));
    ASSERT_EQ(charts_shown(), 2);
    const Chart outflows = last_chart();
    EXPECT_EQ(outflows.legends, (std::vector<std::string>{w_name(1)}));
    EXPECT_EQ(outflows.title, "Τίτλος");
    EXPECT_EQ(outflows.points, 5);
    for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(G::CHART_Y(p), state::OUTFLOW_PATH(p, 1)) << p;
    EXPECT_FALSE(state::STOCK_CHART_REQ || state::OUTFLOW_CHART_REQ);
}

// Nine names in the stock chart's dialog: the box, no chart, and the outflow chart of the same run
// not drawn either.
TEST(ForecastChart, NineNamesWithdrawBothUsualCharts) {
    fresh_program();
    RatesModel nine;
    for (int i = 0; i < 9; ++i) {
        nine.rates.emplace_back(9, 0.0f);
        nine.rates.back()[static_cast<std::size_t>(i)] = 0.8f;
        nine.stocks.push_back(10.0f * (i + 1));
        nine.inflows.push_back(1.0f);
    }
    nine.periods = 4;
    load_model(write_file("nine.d", rates_file(nine)));
    choose(STOCK_CHART);
    choose(OUTFLOW_CHART);
    std::vector<automation::DialogStep> steps;
    for (int c = 1; c <= 9; ++c) steps.push_back(choose_item(1005, x_name(c)));
    automation::queue_dialog(steps);
    choose(USUAL_FORECAST);
    EXPECT_EQ(automation::dialogs().size(), 1u);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Δεν θα γίνει το γράφημα "}));
    EXPECT_EQ(charts_shown(), 0);
    EXPECT_FALSE(state::STOCK_CHART_REQ || state::OUTFLOW_CHART_REQ);
}

// A singular I − A leaves no long-run stock: the chart has the M + 1 periods.
TEST(ForecastChart, SingularIMinusAChartsTheForecastPeriods) {
    fresh_program();
    load_model(fixture("singular.d"));
    choose(STOCK_CHART);
    automation::queue_dialog({choose_item(1005, x_name(1)), press_button(1)});
    choose(USUAL_FORECAST);
    const Chart c = last_chart();
    EXPECT_EQ(c.points, 2);  // M = 1
    EXPECT_EQ(c.last_label, "1");
    EXPECT_NE(G::CHART_Y(2), state::NO_VALUE);
}

// A Q request armed while the usual forecast's table waits leaves the usual chart its long-run
// point and waits for the Q forecast, whose chart has M + 1 points and offers the stock names.
TEST(ForecastChart, QRequestArmedDuringTheUsualForecast) {
    fresh_program();
    load_model(fixture("two_stages.d"));  // M = 3
    choose(STOCK_CHART);
    automation::queue_user_action([] { automation::choose_menu(SPECIAL, Q_CHART); });
    automation::queue_dialog({choose_item(1005, x_name(1)), press_button(1)});
    choose(USUAL_FORECAST);
    EXPECT_EQ(last_chart().points, 5);
    EXPECT_TRUE(state::Q_CHART_REQ);

    automation::queue_dialog({choose_item(1005, x_name(2)), choose_item(1005, "   Σύνολο")});
    choose(Q_FORECAST);
    EXPECT_FALSE(state::Q_CHART_REQ);
    const Chart q = last_chart();
    EXPECT_EQ(q.points, 4);
    EXPECT_EQ(q.last_label, "3");
    EXPECT_EQ(q.legends, (std::vector<std::string>{x_name(2), "   Σύνολο"}));
    EXPECT_EQ(G::CHART_Y(4 + 4), 150.0f);  // the total stays at 150
    EXPECT_EQ(charts_shown(), 2);
}

// The optimal control of the one-stage example, then "Γρά&φημα για κάθε στάδιο": dialog 112, the
// chart of the desired (100, 120, 120) and the optimal (100, 105, 101) path, and the statistics.
TEST(ForecastChart, ChartPerStageAfterTheOptimalControl) {
    fresh_program();
    support::TempCurrentDir cwd;
    std::filesystem::copy_file(fixture("optimal_control/example.d"), "OPTIMAL_CONTROL.d");
    load_model(fixture("one_stage.d"));
    choose(STAGE_CHART);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Δεν επιλύθηκε το πρόβλημα αρίστου ελέγχου"}));
    choose(OPTIMAL);
    ASSERT_TRUE(state::OPT_SOLVED);
    automation::reset();

    automation::queue_dialog({choose_item(1008, x_name(1)), press_button(1)});
    choose(STAGE_CHART);
    ASSERT_EQ(charts_shown(), 1);
    EXPECT_EQ(last_chart().points, 3);
    EXPECT_EQ(last_chart().legends, (std::vector<std::string>{"ΕΠΙΘΥΜΗΤΗ", "ΑΡΙΣΤΗ ΤΡΟΧΙΑ"}));
    ASSERT_TRUE(automation::save_png(CHART_UNIT, artefact("chart_per_stage_example.png")));
    // The desired path in blue dots from 100 to 120, the optimal one in red below it.
    const auto& y = G::LINE_AXIS_RECS[1];
    const auto at = [&](double p, double v) {
        return automation::pixel(CHART_UNIT, px(1300 + (p - 0.5) / 3 * 7640),
                                 py(6032 - (v - y.AXIS_LOW) / (y.AXIS_HIGH - y.AXIS_LOW) * 4784));
    };
    EXPECT_EQ(at(2, 105), win::DEFAULT_PALETTE[12]);
    EXPECT_EQ(at(3, 101), win::DEFAULT_PALETTE[12]);
    EXPECT_EQ(at(2.5, 112), win::DEFAULT_PALETTE[15]);  // between the paths

    std::vector<std::string> lines;
    for (const auto& t : info_texts())
        if (t.font == "t'Arial Greek'h19w8i") lines.push_back(t.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Σύγκριση μεταξύ ονομαστικής και άριστης τροχιάς. Δυναμικό : " + core::fit(x_name(1), 20),
                         "Συντελεστής ανισότητας U του Theil :     0.647802E-01   ",
                         "RMSE :       13.9762       ", "(Πάτησε το Enter)"}));
    EXPECT_TRUE(automation::boxes().empty());
}

}  // namespace
