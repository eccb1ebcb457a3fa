// Chart requests and the choice of series in dialog 111: arming a request, the last occurrence of
// a name deciding its place, the keyboard walk through the list, the count limits with their box and
// notice, the refusals, the names offered for each chart, and the scratch file ",tempnames".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/chart_requests.h"
#include "display/graph_type.h"
#include "page_view.h"
#include "platform/automation.h"
#include "platform/core/fixed_text.h"
#include "platform/core/scratch.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "tests/support/program.h"

namespace {

using automation::choose_item;
using automation::press_button;
using automation::type_text;
using display::CHART_UNIT;
using display::ForecastChart;
namespace G = display::GRAPHTYPE;

std::string x_name(int c) { return "    x_" + core::two_position(c); }
std::string w_name(int c) { return "    w_" + core::two_position(c); }
const std::string kTotal = "   Σύνολο";

// N stages with their names; PLOT_SERIES column c holds 1000 c + p at point p; a data file open.
void set_up_series(int32_t n) {
    state::N_STAGES = n;
    for (int32_t c = 1; c <= n; ++c) {
        state::X_LABELS(c) = x_name(c);
        state::W_LABELS(c) = w_name(c);
    }
    state::X_LABELS(n + 1) = kTotal;
    state::W_LABELS(n + 1) = kTotal;
    for (int32_t c = 1; c <= n + 1; ++c)
        for (int32_t p = 1; p <= state::MAX_TABLE_ROWS; ++p) state::PLOT_SERIES(p, c) = static_cast<float>(1000 * c + p);
    state::FILE_OPEN = true;
}

class ChartRequest : public display_test::ProgramTest<> {
protected:
    void SetUp() override {
        display_test::ProgramTest<>::SetUp();
        set_up_series(4);
    }
};

// The legends of the chart drawn, trailing blanks aside.
std::vector<std::string> legends(int32_t k) {
    std::vector<std::string> out;
    for (int32_t s = 1; s <= k; ++s) out.emplace_back(core::trim_right(G::CHART_LEGEND(s).str()));
    return out;
}

// Point p of series s of the chart drawn (npts points, not thinned).
float charted(int32_t s, int32_t p, int32_t npts) { return G::CHART_Y((s - 1) * npts + p); }

int charts_shown() {
    int n = 0;
    for (const auto& w : automation::windows()) n += w.unit == CHART_UNIT;
    return n;
}

// The right-button presses the information window waited for.
int right_waits_in_info() {
    int n = 0;
    for (const auto& e : automation::events())
        n += e.kind == automation::Event::Kind::MouseWait && e.unit == 10 && e.value == win::MOUSE_RIGHT_DOWN;
    return n;
}

// A request armed from the menu blanks the title and the axis label and sets its flag only.
TEST_F(ChartRequest, ArmingBlanksTitleAndLabel) {
    struct Arm {
        void (*routine)(int32_t);
        bool* flag;
    };
    for (const Arm& a : {Arm{display::PLOTSTOCK, &state::STOCK_CHART_REQ},
                         Arm{display::PLOTWASTE, &state::OUTFLOW_CHART_REQ},
                         Arm{display::PLOTSTOCK_Q, &state::Q_CHART_REQ}}) {
        state::reset_flags();
        state::CHART_TITLE = "Παλιός τίτλος";
        state::CHART_YLABEL = "Άτομα";
        a.routine(1);
        EXPECT_EQ(state::CHART_TITLE, core::FixedText<60>());
        EXPECT_EQ(state::CHART_YLABEL, core::FixedText<25>());
        EXPECT_TRUE(*a.flag);
        EXPECT_EQ(state::STOCK_CHART_REQ + state::OUTFLOW_CHART_REQ + state::Q_CHART_REQ, 1);
    }
    EXPECT_TRUE(automation::events().empty());  // nothing is shown
}

// Stage 3, stage 1 and stage 3 again: stage 1 is series 1 and stage 3 series 2, each under its own
// name; the typed title and label reach the chart. A user's ",tempnames" in the current directory
// is neither read nor touched, and the scratch file is gone afterwards.
TEST_F(ChartRequest, LastSelectionDecidesThePlace) {
    support::TempCurrentDir dir;
    std::ofstream(dir.path() / ",tempnames") << x_name(2) << "\n";
    automation::queue_dialog({choose_item(1005, x_name(3)), choose_item(1005, x_name(1)),
                              choose_item(1005, x_name(3)), type_text(1006, "Δυναμικό"),
                              type_text(1007, "Άτομα"), press_button(1)});
    display::PLOTVARCALL0(4, ForecastChart::Stock, 6);

    const auto dialogs = automation::dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].id, 111);
    EXPECT_EQ(dialogs[0].result, 1);
    EXPECT_EQ(legends(2), (std::vector<std::string>{x_name(1), x_name(3)}));
    ASSERT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, 6);
    for (int32_t p = 1; p <= 6; ++p) {
        EXPECT_EQ(charted(1, p, 6), 1000.0f + p);
        EXPECT_EQ(charted(2, p, 6), 3000.0f + p);
    }
    EXPECT_EQ(state::CHART_TITLE, core::FixedText<60>("Δυναμικό"));
    EXPECT_EQ(state::CHART_YLABEL, core::FixedText<25>("Άτομα"));
    EXPECT_EQ(G::LINE_CHART_REC.MAIN_TITLE, core::FixedText<60>("Δυναμικό"));
    EXPECT_EQ(G::LINE_AXIS_RECS[1].AXIS_TITLE, core::FixedText<25>("Άτομα"));
    EXPECT_EQ(G::LINE_AXIS_RECS[0].AXIS_TITLE, core::FixedText<25>("Χρονικες περίοδοι"));
    EXPECT_EQ(G::CHART_XLABELS(6), state::Label("           5"));
    EXPECT_FALSE(automation::window(CHART_UNIT)->open);

    std::stringstream user_file;
    user_file << std::ifstream(dir.path() / ",tempnames").rdbuf();
    EXPECT_EQ(user_file.str(), x_name(2) + "\n");
    EXPECT_FALSE(std::filesystem::exists(core::scratch_path(",tempnames")));
    EXPECT_TRUE(automation::boxes().empty());
}

// Moving through the list with the arrow keys selects, and so adds, every item passed over.
TEST_F(ChartRequest, ArrowKeysAddEveryItemPassed) {
    using automation::DialogKey;
    automation::queue_dialog({choose_item(1005, x_name(1)), automation::press_key(1005, DialogKey::Down),
                              automation::press_key(1005, DialogKey::Down), press_button(1)});
    display::PLOTVARCALL0(4, ForecastChart::Stock, 3);
    EXPECT_EQ(legends(3), (std::vector<std::string>{x_name(1), x_name(2), x_name(3)}));
    EXPECT_EQ(charted(3, 3, 3), 3003.0f);
}

// Eight names give a chart of eight series; nine give the box, no chart, and both requests of the
// usual forecast withdrawn (the Q request is its caller's).
TEST_F(ChartRequest, EightNamesDrawNineAreRefused) {
    set_up_series(10);
    for (const int count : {8, 9}) {
        SCOPED_TRACE(count);
        automation::reset();
        state::STOCK_CHART_REQ = state::OUTFLOW_CHART_REQ = state::Q_CHART_REQ = true;
        std::vector<automation::DialogStep> steps;
        for (int c = 1; c <= count; ++c) steps.push_back(choose_item(1005, x_name(c)));
        automation::queue_dialog(steps);
        display::PLOTVARCALL0(10, ForecastChart::Stock, 12);
        const auto boxes = automation::boxes();
        if (count == 8) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(charts_shown(), 1);
            EXPECT_EQ(G::LINE_CHART_REC.LEGEND_ENTRIES, 8);
            EXPECT_TRUE(state::STOCK_CHART_REQ && state::OUTFLOW_CHART_REQ);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Zήτησες γράφημα πολών (>8) μεταβλητών");
            EXPECT_EQ(boxes[0].caption, "Δεν θα γίνει το γράφημα ");
            EXPECT_EQ(boxes[0].style, win::MSG_INFO);
            EXPECT_EQ(charts_shown(), 0);
            EXPECT_FALSE(state::STOCK_CHART_REQ || state::OUTFLOW_CHART_REQ);
        }
        EXPECT_TRUE(state::Q_CHART_REQ);
        EXPECT_EQ(right_waits_in_info(), 0);
    }
}

// No name chosen (the dialog closed from its title bar): the notice, a right-button press in the
// information window without a prompt, then the chart window opens empty and closes on the click.
TEST_F(ChartRequest, NoNameGivesTheNoticeThenAnEmptyChart) {
    display::PLOTVARCALL0(4, ForecastChart::Stock, 6);
    ASSERT_EQ(automation::dialogs().size(), 1u);
    EXPECT_EQ(automation::dialogs()[0].result, 0);

    const auto info = automation::window(10);
    std::vector<std::string> notice;
    for (const auto& t : info->texts)
        if (t.font == "t'Arial Greek'h19w8i")
            notice.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    EXPECT_EQ(notice, (std::vector<std::string>{"30,40   ΠΡΟΣΕΞΕ TON ΑΡΙΘΜΟ ΤΩΝ ΜΕΤΑΒΛΗΤΩΝ ΠΟΥ ",
                                                "30,60 ΕΠΕΛΕΞΕΣ ΓΙΑ ΝΑ ΕΜΦΑΝΙΣΤΟΥΝ ΣΕ ΔΙΑΓΡΑΜΜΑ. ",
                                                "30,80   Προσπάθησε πάλι, με το σωστό τρόπο."}));
    EXPECT_EQ(automation::pauses(), (std::vector<int32_t>{2800}));
    EXPECT_EQ(right_waits_in_info(), 1);
    // The notice, the wait, then the chart: in this order.
    std::vector<automation::Event::Kind> order;
    for (const auto& e : automation::events())
        if (e.kind == automation::Event::Kind::Pause || e.kind == automation::Event::Kind::MouseWait ||
            e.kind == automation::Event::Kind::WindowOpened)
            order.push_back(e.kind);
    using K = automation::Event::Kind;
    EXPECT_EQ(order, (std::vector<K>{K::Pause, K::MouseWait, K::WindowOpened, K::MouseWait}));
    const auto chart = automation::window(CHART_UNIT);
    ASSERT_TRUE(chart.has_value());
    EXPECT_TRUE(chart->texts.empty());
    EXPECT_FALSE(chart->open);
    EXPECT_TRUE(automation::boxes().empty());
}

// Without an open data file, or without dialog 111: a warning box and a right-button press in the
// information window; no dialog, no chart.
TEST_F(ChartRequest, Refusals) {
    struct Refusal {
        const char* what;
        std::string text, caption;
    };
    for (const Refusal& r :
         {Refusal{"no file", " Προσοχή προηγείται το άνοιγμα του αρχείου των δεδομένων ",
                  " Δεν άνοιξε επιτυχώς το αρχείο των δεδομένων "},
          Refusal{"no template", " Προσοχή δεν βρίσκεται το ανάλογο πλαίσιο ", " Ατυχής η έρευνα για το πλαίσιο "}}) {
        SCOPED_TRACE(r.what);
        automation::reset();
        const bool no_file = std::string(r.what) == "no file";
        state::FILE_OPEN = !no_file;
        if (!no_file) automation::set_dialog_template(111, std::nullopt);
        display::PLOTVARCALL0(4, ForecastChart::Stock, 6);
        const auto boxes = automation::boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, r.text);
        EXPECT_EQ(boxes[0].caption, r.caption);
        EXPECT_EQ(boxes[0].style, win::MSG_WARNING);
        EXPECT_EQ(right_waits_in_info(), 1);
        EXPECT_TRUE(automation::dialogs().empty());
        EXPECT_EQ(charts_shown(), 0);
    }
}

// The names offered follow the chart served: outflow names for the outflow chart even while a Q
// request is pending, stock names for the two stock charts; the total after the stages.
TEST_F(ChartRequest, NamesOfferedFollowTheChart) {
    state::Q_CHART_REQ = true;
    struct Offer {
        ForecastChart chart;
        std::string stage;
    };
    for (const Offer& o : {Offer{ForecastChart::Outflow, w_name(2)}, Offer{ForecastChart::Stock, x_name(2)},
                           Offer{ForecastChart::QStock, x_name(2)}}) {
        automation::reset();
        automation::queue_dialog({choose_item(1005, o.stage), choose_item(1005, kTotal)});
        display::PLOTVARCALL0(4, o.chart, 3);
        const auto list = automation::dialogs().at(0).controls.at(1);
        ASSERT_EQ(list.id, 1005);
        EXPECT_EQ(list.items.size(), 5u);
        EXPECT_EQ(legends(2), (std::vector<std::string>{o.stage, kTotal}));
        EXPECT_EQ(charted(1, 1, 3), 2001.0f);
        EXPECT_EQ(charted(2, 3, 3), 5003.0f);  // the total is series N + 1
    }
}

// Fifty-five stages: the total and stage 55 over 200 points; a walk of more selections than the
// list has names is read back whole (66 records, 56 names: refused as more than 8).
TEST_F(ChartRequest, FiftyFiveStagesAndALongWalk) {
    using automation::DialogKey;
    set_up_series(55);
    automation::queue_dialog({choose_item(1005, kTotal), choose_item(1005, x_name(55))});
    display::PLOTVARCALL0(55, ForecastChart::Stock, 200);
    ASSERT_EQ(legends(2), (std::vector<std::string>{kTotal, x_name(55)}));
    const int32_t kept = G::LINE_SERIES_RECS[0].POINT_COUNT;
    EXPECT_EQ(kept, 40);
    EXPECT_EQ(charted(1, 1, kept), 56001.0f);
    EXPECT_EQ(charted(2, kept, kept), 55200.0f);

    automation::reset();
    std::vector<automation::DialogStep> walk{choose_item(1005, x_name(1))};
    for (int i = 0; i < 55; ++i) walk.push_back(automation::press_key(1005, DialogKey::Down));
    for (int i = 0; i < 10; ++i) walk.push_back(automation::press_key(1005, DialogKey::Up));
    automation::queue_dialog(walk);
    display::PLOTVARCALL0(55, ForecastChart::Stock, 200);
    ASSERT_EQ(automation::boxes().size(), 1u);
    EXPECT_EQ(automation::boxes()[0].caption, "Δεν θα γίνει το γράφημα ");
    EXPECT_EQ(right_waits_in_info(), 0);
}

}  // namespace
