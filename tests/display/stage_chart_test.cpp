// The chart per stage: its guard, dialog 112 and the choice of one stage, the beep and notice when
// none is chosen, the look-up failure, the chart of the desired and the optimal path, and RMSE and
// Theil's U in the information window until Enter. The chart is kept as a picture in the build
// tree (artefacts/) and checked on a few pixels.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "display/graph_type.h"
#include "display/stage_chart.h"
#include "page_view.h"
#include "platform/automation.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"

namespace {

using automation::choose_item;
using display::CHART_UNIT;
namespace G = display::GRAPHTYPE;

std::string x_name(int c) { return "    x_" + core::two_position(c); }

// An optimal control of N stages over T periods: stage j desires `desired(j, t)` and gets
// `optimal(j, t)` in period t (0..T).
template <class Desired, class Optimal>
void set_solution(int32_t n, int32_t t, Desired desired, Optimal optimal) {
    state::N_STAGES = n;
    for (int32_t j = 1; j <= n; ++j) state::X_LABELS(j) = x_name(j);
    state::X_LABELS(n + 1) = "   Σύνολο";
    state::OC_HORIZON = t;
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t p = 1; p <= t + 1; ++p) {
            state::XDES_PLOT(p, j) = desired(j, p - 1);
            state::XOPT_PLOT(p, j) = optimal(j, p - 1);
        }
    state::OPT_SOLVED = true;
}

// The texts drawn in the information window in the statistics' font, as "x,y text".
std::vector<std::string> info_lines(const std::string& font = "t'Arial Greek'h19w8i") {
    std::vector<std::string> out;
    const auto info = automation::window(10);
    for (const auto& t : info->texts)
        if (t.font == font) out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return out;
}

using StageChart = display_test::ProgramTest<>;

struct StatisticsCase {
    const char* name;
    std::vector<float> desired, optimal;
    std::string u, rmse;
};
void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

class Statistics : public display_test::ProgramTest<testing::TestWithParam<StatisticsCase>> {};

// RMSE and U over all T + 1 periods as the information window shows them, with the stage's name,
// until Enter; the window is cleared after it.
TEST_P(Statistics, ShownUntilEnter) {
    const StatisticsCase& c = GetParam();
    const int32_t t = static_cast<int32_t>(c.desired.size()) - 1;
    set_solution(
        2, t, [&](int32_t j, int32_t p) { return j == 2 ? c.desired[static_cast<std::size_t>(p)] : 7.0f; },
        [&](int32_t j, int32_t p) { return j == 2 ? c.optimal[static_cast<std::size_t>(p)] : 9.0f; });
    automation::queue_dialog({choose_item(1008, x_name(2)), automation::press_button(1)});
    display::GET_ESTIM_NAMES_FORPLOT(0);

    EXPECT_EQ(info_lines(),
              (std::vector<std::string>{"35,30 Σύγκριση μεταξύ ονομαστικής και άριστης τροχιάς. Δυναμικό : " +
                                            core::fit(x_name(2), 20),
                                        "35,60 Συντελεστής ανισότητας U του Theil :" + c.u,
                                        "35,80 RMSE : " + c.rmse, "35,110 (Πάτησε το Enter)"}));
    const auto info = automation::window(10);
    for (const auto& text : info->texts) {
        if (text.font == "t'Arial Greek'h19w8i") { EXPECT_EQ(text.rgb, 0xFFFFFF); }
    }
    std::vector<automation::Event::Kind> order;
    for (const auto& e : automation::events())
        if (e.kind == automation::Event::Kind::EnterWait || (e.kind == automation::Event::Kind::Cleared && e.unit == 10))
            order.push_back(e.kind);
    using K = automation::Event::Kind;
    EXPECT_EQ(order, (std::vector<K>{K::Cleared, K::EnterWait, K::Cleared}));
    EXPECT_TRUE(automation::boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Statistics,
    testing::Values(
        // The one-stage example of the optimal control.
        StatisticsCase{"worked_example", {100, 120, 120}, {100, 105, 101}, "     0.647802E-01   ",
                       "      13.9762       "},
        // Both paths zero throughout: U is 0, not undefined.
        StatisticsCase{"all_zero", {0, 0, 0, 0}, {0, 0, 0, 0}, "     0.000000E+00   ", "     0.000000E+00   "},
        StatisticsCase{"identical", {50, 60, 70}, {50, 60, 70}, "     0.000000E+00   ", "     0.000000E+00   "},
        // Large distances in fixed point up to below 1 000 000, in exponent form from there.
        StatisticsCase{"large", {0, 3000000}, {0, 0}, "      1.00000       ", "     0.212132E+07   "}),
    [](const auto& info) { return std::string(info.param.name); });

// The chart: both paths of the chosen stage over periods 0..T in PLOT_SERIES, the title with the
// first 14 characters of the name, the legends, the accented axis title and no vertical-axis title.
// Choosing several names charts the last. Kept as a picture and checked on a few pixels.
TEST_F(StageChart, ChartOfTheLastChosenStage) {
    set_solution(
        3, 10, [](int32_t j, int32_t p) { return static_cast<float>(100 * j + 10 * p); },
        [](int32_t j, int32_t p) { return static_cast<float>(100 * j + 10 * p - (p > 0 ? 25 : 0)); });
    std::filesystem::create_directories(DROVENA_ARTEFACT_DIR);
    const std::string png = std::string(DROVENA_ARTEFACT_DIR) + "/chart_per_stage.png";
    bool saved = false;
    std::vector<int32_t> pixels;
    automation::queue_user_action([&] {
        saved = automation::save_png(CHART_UNIT, png);
        // Chart space (10240 x 7680, plot area 1300..8940 x 1248..6032) onto the 640 x 480 surface.
        const auto px = [](double x) { return static_cast<int>(std::lround(x * 639 / 10240)); };
        const auto py = [](double y) { return static_cast<int>(std::lround(y * 479 / 7680)); };
        // The plot area's background; the X axis line; the red solid optimal path at period 5
        // (value 225 on an axis from 100 to 300).
        pixels = {automation::pixel(CHART_UNIT, px(5000), py(2000)), automation::pixel(CHART_UNIT, px(4000), py(6032)),
                  automation::pixel(CHART_UNIT, px(1300 + 5.5 / 11 * 7640), py(6032 - 125.0 / 200 * 4784))};
    });
    automation::queue_dialog({choose_item(1008, x_name(1)), choose_item(1008, x_name(2)), automation::press_button(1)});
    display::GET_ESTIM_NAMES_FORPLOT(0);

    for (int32_t p = 1; p <= 11; ++p) {
        EXPECT_EQ(state::PLOT_SERIES(p, 1), 200.0f + 10 * (p - 1));
        EXPECT_EQ(state::PLOT_SERIES(p, 2), 200.0f + 10 * (p - 1) - (p > 1 ? 25 : 0));
    }
    EXPECT_EQ(G::LINE_CHART_REC.MAIN_TITLE,
              core::FixedText<60>("ΕΠΙΘΥΜΗΤΗ ΚΑΙ ΑΡΙΣΤΗ ΤΡΟΧΙΑ ΓΙΑ ΤΟ ΔΥΝΑΜΙΚΟ :     x_ 2"));
    EXPECT_EQ(G::LINE_SERIES_RECS[0].LEGEND_TEXT, core::FixedText<50>("ΕΠΙΘΥΜΗΤΗ"));
    EXPECT_EQ(G::LINE_SERIES_RECS[1].LEGEND_TEXT, core::FixedText<50>("ΑΡΙΣΤΗ ΤΡΟΧΙΑ"));
    EXPECT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, 11);
    EXPECT_EQ(G::LINE_AXIS_RECS[0].AXIS_TITLE, core::FixedText<25>("Χρονικές περίοδοι"));
    EXPECT_EQ(G::LINE_AXIS_RECS[1].AXIS_TITLE, core::FixedText<25>());
    EXPECT_EQ(G::CHART_XLABELS(11), state::Label("          10"));

    EXPECT_TRUE(saved);
    EXPECT_EQ(pixels, (std::vector<int32_t>{win::DEFAULT_PALETTE[15], win::DEFAULT_PALETTE[0], win::DEFAULT_PALETTE[12]}));
    const auto dialogs = automation::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].id, 112);
    EXPECT_EQ(dialogs[0].controls.at(2).items,
              (std::vector<std::string>{core::fit(x_name(1), 20), core::fit(x_name(2), 20),
                                        core::fit(x_name(3), 20)}));  // the stages, not the total
    EXPECT_FALSE(automation::window(CHART_UNIT)->open);
}

// A horizon above 48 thins the chart; the statistics still use every period (here the only
// difference lies in a period the chart does not show).
TEST_F(StageChart, StatisticsUseEveryPeriodOfALongHorizon) {
    set_solution(
        1, 60, [](int32_t, int32_t) { return 10.0f; },
        [](int32_t, int32_t p) { return p == 1 ? 71.0f : 10.0f; });
    automation::queue_dialog({choose_item(1008, x_name(1))});
    display::GET_ESTIM_NAMES_FORPLOT(0);
    EXPECT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, 31);
    // RMSE = sqrt(61^2 / 61) = sqrt(61).
    EXPECT_EQ(info_lines().at(2), "35,80 RMSE : " + std::string("      7.81025       "));
}

// The planner closes the chart with a click and presses Return without clicking anywhere: the
// keyboard is on the information window again (not on the closed chart), so the Return ends the
// wait and the statistics are cleared. The keys go to whatever widget has the focus.
TEST_F(StageChart, ReturnAfterTheChartClosesEndsTheWait) {
    set_solution(
        1, 2, [](int32_t, int32_t p) { return 100.0f + 10 * p; }, [](int32_t, int32_t p) { return 100.0f + 5 * p; });
    automation::set_auto_answers(false);  // an Enter wait the Return does not end ends the program
    automation::queue_dialog({choose_item(1008, x_name(1)), automation::press_button(1)});
    automation::queue_user_action([] { automation::send_mouse(CHART_UNIT, win::MOUSE_LEFT_DOWN, win::KEY_LEFT, 300, 200); });
    QWidget* focus_in_wait = nullptr;
    automation::queue_user_action([&] {
        focus_in_wait = QApplication::focusWidget();
        ASSERT_NE(focus_in_wait, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(focus_in_wait, &enter);
    });
    display::GET_ESTIM_NAMES_FORPLOT(0);
    EXPECT_FALSE(automation::program_ended()) << "the Return did not reach the information window";
    ASSERT_NE(focus_in_wait, nullptr);
    auto* info = qobject_cast<QAbstractScrollArea*>(focus_in_wait);
    ASSERT_NE(info, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(info->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle().toStdString(), automation::window(10)->title);
    using K = automation::Event::Kind;
    std::vector<K> order;
    for (const auto& e : automation::events())
        if (e.kind == K::EnterWait || (e.kind == K::Cleared && e.unit == 10)) order.push_back(e.kind);
    EXPECT_EQ(order, (std::vector<K>{K::Cleared, K::EnterWait, K::Cleared}));
}

// Without a solved optimal control only the box; without dialog 112 only its box.
TEST_F(StageChart, Refusals) {
    display::GET_ESTIM_NAMES_FORPLOT(0);
    set_solution(
        2, 3, [](int32_t, int32_t) { return 1.0f; }, [](int32_t, int32_t) { return 1.0f; });
    automation::set_dialog_template(112, std::nullopt);
    display::GET_ESTIM_NAMES_FORPLOT(0);
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Προηγείται η επίλυση του προβλήματος αρίστου ελέγχου");
    EXPECT_EQ(boxes[0].caption, "Δεν επιλύθηκε το πρόβλημα αρίστου ελέγχου");
    EXPECT_EQ(boxes[1].text, " Προσοχή δεν βρίσκεται το ανάλογο πλαίσιο ");
    EXPECT_EQ(boxes[1].caption, " Ατυχής η έρευνα για το πλαίσιο ");
    for (const auto& b : boxes) EXPECT_EQ(b.style, win::MSG_WARNING);
    EXPECT_TRUE(automation::dialogs().empty());
    EXPECT_FALSE(automation::window(CHART_UNIT).has_value());
}

// No name selected, whichever way the dialog closes: a beep and the two-line notice in white over
// what the window shows, for 2800 ms, then the window cleared; no chart.
TEST_F(StageChart, NoNameBeepsAndNotices) {
    set_solution(
        2, 3, [](int32_t, int32_t) { return 1.0f; }, [](int32_t, int32_t) { return 1.0f; });
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "OK" : "title bar");
        automation::reset();
        if (button) automation::queue_dialog({automation::press_button(1)});
        display::GET_ESTIM_NAMES_FORPLOT(0);
        EXPECT_EQ(automation::dialogs().at(0).result, button ? 1 : 0);
        std::vector<std::string> shown;
        std::vector<std::string> beeps;
        for (const auto& e : automation::events()) {
            if (e.kind == automation::Event::Kind::Beep) beeps.push_back(std::to_string(e.value) + " Hz " + e.detail + " ms");
            if (e.kind == automation::Event::Kind::Text && e.unit == 10) shown.push_back("text");
            if (e.kind == automation::Event::Kind::Pause) shown.push_back(std::to_string(e.value));
            if (e.kind == automation::Event::Kind::Cleared && e.unit == 10) shown.push_back("cleared");
        }
        EXPECT_EQ(beeps, (std::vector<std::string>{"200 Hz 200 ms"}));
        EXPECT_EQ(shown, (std::vector<std::string>{"text", "text", "2800", "cleared"}));
        EXPECT_EQ(info_lines(), (std::vector<std::string>{"10,50 ΔΕΝ ΕΧΕΙΣ ΕΠΙΛΕΞΕΙ ΚΑΠΟΙΟ ΟΝΟΜΑ.",
                                                          "10,80 ΠΡΟΣΠΑΘΗΣΕ ΞΑΝΑ ΠΡΟΣΕΚΤΙΚΟΤΕΡΑ."}));
        const auto info = automation::window(10);
        for (const auto& t : info->texts) {
            if (t.font == "t'Arial Greek'h19w8i") { EXPECT_EQ(t.rgb, win::DEFAULT_PALETTE[15]); }
        }
        EXPECT_FALSE(automation::window(CHART_UNIT).has_value());
    }
}

// A name that is not among the stages' names: the box, no chart.
TEST_F(StageChart, UnknownNameIsRefused) {
    set_solution(
        2, 3, [](int32_t, int32_t) { return 1.0f; }, [](int32_t, int32_t) { return 1.0f; });
    display::PLOT_ESTIM(2, state::Label("   Σύνολο"));
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Δεν υπάρχει το όνομα της μεταβλητής που επέλεξες");
    EXPECT_EQ(boxes[0].caption, "Δεν έγινε σωστή επιλογή ονόματος");
    EXPECT_EQ(boxes[0].style, win::MSG_WARNING);
    EXPECT_FALSE(automation::window(CHART_UNIT).has_value());
}

}  // namespace
