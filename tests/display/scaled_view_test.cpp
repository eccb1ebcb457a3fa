// Views scaled to the window ("size to fit") and the full-screen view, read back from what the
// view paints: a chart and a table page shown smaller than their surfaces keep their one-pixel
// lines (the axis, the plot box, the grid), where picking every other pixel would drop them; at
// 1:1 the view is the surface pixel for pixel; an enlarged view repeats pixels as it always has; a
// view that has shrunk shows what is drawn afterwards. On a screen the toolkit scales, the views
// are scaled in the screen's pixels (the DeviceScale cases; ctest runs them with QT_SCALE_FACTOR=2).

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/graph_type.h"
#include "display/table_pages.h"
#include "display/table_printer.h"
#include "page_view.h"
#include "platform/automation.h"
#include "platform/core/arrays.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/table_request.h"

namespace {

using ScaledView = display_test::ProgramTest<>;

// ---- Lines of a surface and whether a picture of it keeps them --------------------------------

int contrast(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb commonest(const QImage& image) {
    std::map<QRgb, long> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A straight one-pixel line: a run of one colour along a row (or a column) whose neighbours across
// it are mostly the background.
struct Line {
    bool horizontal;
    int at, from, to;  // the row (column), and the first and last column (row) of the run
    QRgb colour;
};

std::string describe(const Line& l) {
    std::ostringstream s;
    s << (l.horizontal ? "row " : "column ") << l.at << " from " << l.from << " to " << l.to;
    return s.str();
}

std::vector<Line> thin_lines(const QImage& image, QRgb background, int min_length = 60) {
    std::vector<Line> lines;
    for (const bool horizontal : {true, false}) {
        const int across = horizontal ? image.height() : image.width();
        const int along = horizontal ? image.width() : image.height();
        auto px = [&](int a, int b) -> QRgb {  // a across, b along
            if (a < 0 || a >= across) return background;
            return horizontal ? image.pixel(b, a) : image.pixel(a, b);
        };
        for (int a = 0; a < across; ++a) {
            for (int b = 0; b < along;) {
                const QRgb c = px(a, b);
                int e = b;
                while (e + 1 < along && px(a, e + 1) == c) ++e;
                if (c != background && e - b + 1 >= min_length) {
                    int thin = 0;
                    for (int i = b; i <= e; ++i) thin += px(a - 1, i) == background && px(a + 1, i) == background;
                    if (2 * thin >= e - b + 1) lines.push_back({horizontal, a, b, e, c});
                }
                b = e + 1;
            }
        }
    }
    return lines;
}

// The share of a line's positions at which the picture (the surface scaled into `placed`) shows,
// within one pixel across the line's scaled position, a pixel that differs from the background by
// at least a quarter of the line's own contrast.
double kept(const Line& line, QSize surface, const QImage& picture, QRect placed, QRgb background) {
    const int margin = std::max(16, contrast(line.colour, background) / 4);
    const double sx = static_cast<double>(placed.width()) / surface.width();
    const double sy = static_cast<double>(placed.height()) / surface.height();
    int seen = 0;
    for (int i = line.from; i <= line.to; ++i) {
        const int x = line.horizontal ? i : line.at, y = line.horizontal ? line.at : i;
        const int px = placed.left() + static_cast<int>(std::floor((x + 0.5) * sx));
        const int py = placed.top() + static_cast<int>(std::floor((y + 0.5) * sy));
        int strongest = 0;
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = line.horizontal ? QPoint(px, py + d) : QPoint(px + d, py);
            if (placed.contains(p)) strongest = std::max(strongest, contrast(picture.pixel(p), background));
        }
        seen += strongest >= margin;
    }
    return static_cast<double>(seen) / (line.to - line.from + 1);
}

// Every thin line of the surface is kept in at least 90 % of its positions; returns how many
// lines there were.
int expect_lines_kept(const QImage& surface, const QImage& picture, QRect placed, const std::string& what) {
    const QRgb background = commonest(surface);
    const auto lines = thin_lines(surface, background);
    for (const Line& l : lines) {
        const double share = kept(l, surface.size(), picture, placed, background);
        EXPECT_GE(share, 0.9) << what << ": the line at " << describe(l) << " is kept in only " << share * 100
                              << " % of its positions";
    }
    return static_cast<int>(lines.size());
}

// ---- The program's widgets ---------------------------------------------------------------------

QMdiArea* area() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w)) return frame->findChild<QMdiArea*>();
    return nullptr;
}

QAbstractScrollArea* view_of(QMdiSubWindow* sub) { return sub->findChild<QAbstractScrollArea*>(); }

// Resizes the window so that its view shows `size` pixels, and returns what the view paints.
QImage shown_at(QMdiSubWindow* sub, QSize size) {
    auto* view = view_of(sub);
    sub->resize(sub->size() - view->viewport()->size() + size);
    automation::process_events();
    EXPECT_EQ(view->viewport()->size(), size);
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage surface_of(int32_t unit, const std::string& name) {
    const std::filesystem::path dir = DROVENA_ARTEFACT_DIR;
    std::filesystem::create_directories(dir);
    const std::string png = (dir / (name + ".png")).string();
    EXPECT_TRUE(automation::save_png(unit, png));
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage& picture, const std::string& name) {
    picture.save(QString::fromStdString(std::string(DROVENA_ARTEFACT_DIR) + "/" + name + ".png"), "PNG");
}

// Turns size to fit on for the window the user works in.
void size_to_fit() {
    win::RUN_MENU_COMMAND(win::CMD_SIZE_TO_FIT);
    automation::process_events();
}

QSize scaled(QSize s, double factor) {
    return {static_cast<int>(std::lround(s.width() * factor)), static_cast<int>(std::lround(s.height() * factor))};
}

// The surface's pixels repeated into `size`, as any enlarged view shows them.
QImage enlarged(const QImage& surface, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.drawImage(QRect(QPoint(), size), surface);
    return image;
}

// A chart of three series with legend, as the forecasts draw it.
void draw_chart() {
    static core::Matrix<float, display::GRAPH_POINTS, display::GRAPH_SERIES_COLUMNS> series;
    std::vector<state::Label> legends;
    for (int32_t s = 1; s <= 3; ++s) {
        legends.emplace_back("    x_ " + std::to_string(s));
        for (int32_t p = 1; p <= 12; ++p) series(p, s) = static_cast<float>(100 * s + 7 * p);
    }
    display::GRAPHS(series, legends, 12, 3, 0, display::AxisTitle("Χρονικές περίοδοι   "), false,
                    display::ChartTitle("Πρόβλεψη"), display::VerticalTitle("Άτομα"));
}

// A page of a 6-stage rates table.
void print_page() {
    const int32_t stages = 6;
    for (int32_t r = 1; r <= stages + 1; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::ROW_LABELS(r) = r <= stages ? "    x_ " + std::to_string(r) : std::string("   Σύνολο");
        for (int32_t c = 1; c <= stages + 2; ++c) state::TABLE(r, c) = 0.125f * static_cast<float>(r + c);
    }
    for (int32_t c = 1; c <= stages + 2; ++c) state::COL_LABELS(c) = "    x_ " + std::to_string(c);
    display::PRINTNNN(stages + 2, stages + 1, state::KIND_INITIAL_RATES, false, state::COL_LABELS);
}

// Opens window 20 with a surface of `size`: black lines on white, rows 9 pixels apart and, if
// asked, columns 13 apart (a grid a few screen pixels apart once reduced). Returns what the
// full-screen view of it paints, or a null image when there is no such view.
QImage full_screen_picture(QSize size, bool columns) {
    win::OPEN_WINDOW_UNIT(20, "large");
    win::WINDOW_LAYOUT layout;
    layout.width = static_cast<int16_t>(size.width());
    layout.height = static_cast<int16_t>(size.height());
    EXPECT_TRUE(win::SET_WINDOW_LAYOUT(layout));
    win::SET_BACKGROUND_COLOUR(15);
    win::CLEAR_WINDOW(0);
    win::SET_DRAW_COLOUR(0);
    for (int y = 5; y < size.height(); y += 9) {
        win::MOVE_PEN_WC(0, y);
        win::DRAW_LINE_TO_WC(size.width() - 1, y);
    }
    for (int x = 5; columns && x < size.width(); x += 13) {
        win::MOVE_PEN_WC(x, 0);
        win::DRAW_LINE_TO_WC(x, size.height() - 1);
    }
    win::RUN_MENU_COMMAND(win::CMD_FULL_SCREEN);
    automation::process_events();
    QWidget* full = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isFullScreen() && !qobject_cast<QMainWindow*>(w)) full = w;
    if (!full) return {};
    const QImage picture = full->grab().toImage().convertToFormat(QImage::Format_RGB32);
    full->close();
    return picture;
}

struct Shrink {
    const char* name;
    bool chart;  // else a table page
    int32_t unit;
};
void PrintTo(const Shrink& c, std::ostream* os) { *os << c.name; }

class ShrunkView : public display_test::ProgramTest<testing::TestWithParam<Shrink>> {};

// Shown size-to-fit at 75 % and at 50 % of its surface, every line of the picture is still there.
TEST_P(ShrunkView, KeepsEveryLine) {
    const Shrink c = GetParam();
    int lines = 0;
    automation::queue_user_action([&] {
        auto* sub = area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QImage surface = surface_of(c.unit, std::string("fit_") + c.name + "_surface");
        size_to_fit();
        for (const double factor : {0.75, 0.5}) {
            const QSize size = scaled(surface.size(), factor);
            const QImage picture = shown_at(sub, size);
            const std::string what = std::string(c.name) + " at " + std::to_string(static_cast<int>(factor * 100)) + " %";
            keep(picture, std::string("fit_") + c.name + "_" + std::to_string(static_cast<int>(factor * 100)));
            lines = expect_lines_kept(surface, picture, QRect(QPoint(), size), what);
        }
    });
    if (c.chart) draw_chart();
    else print_page();
    // The plot box and the axes of a chart; the grid of a page.
    EXPECT_GE(lines, c.chart ? 4 : 10) << "the picture has fewer lines than expected: the finder is broken";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShrunkView,
                         testing::Values(Shrink{"chart", true, display::CHART_UNIT},
                                         Shrink{"page", false, display::PAGE_UNIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 1:1 the view is the surface; enlarged, each view pixel is the surface pixel it lies on, with
// no blending (as the view has always drawn); a shrunk view shows what is drawn after it shrank.
TEST_F(ScaledView, OneToOneIsExactEnlargedRepeatsPixelsAndShrunkFollowsDrawing) {
    automation::queue_user_action([&] {
        auto* sub = area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QImage surface = surface_of(display::CHART_UNIT, "fit_chart_one_to_one_surface");
        size_to_fit();
        EXPECT_TRUE(shown_at(sub, surface.size()) == surface) << "at 1:1 the view differs from the surface";

        const QSize large = scaled(surface.size(), 1.3);
        EXPECT_TRUE(shown_at(sub, large) == enlarged(surface, large))
            << "the enlarged view is not the surface's pixels repeated";

        // A line drawn while the view is shrunk shows in it.
        const QSize half = scaled(surface.size(), 0.5);
        const QImage before = shown_at(sub, half);
        win::DEFINE_VIEWPORT(0, 0, surface.width() - 1, surface.height() - 1);
        win::SET_DRAW_COLOUR(12);
        win::DRAW_RECT_PIXELS(win::SHAPE_OUTLINE, 600, 100, 600, 350);  // right of the plot box
        automation::process_events();
        const QImage after = view_of(sub)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Line drawn{false, 600, 100, 350, qRgb(255, 0, 0)};
        const QRgb background = commonest(surface);
        EXPECT_LT(kept(drawn, surface.size(), before, QRect(QPoint(), half), background), 0.1);
        EXPECT_GE(kept(drawn, surface.size(), after, QRect(QPoint(), half), background), 0.9)
            << "the shrunk view still shows the picture from before the line was drawn";
    });
    draw_chart();
}

// The full-screen view of a surface larger than the screen keeps its lines.
TEST_F(ScaledView, FullScreenViewOfALargeSurfaceKeepsItsLines) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QImage picture = full_screen_picture(scaled(screen, 1.7), true);
    ASSERT_FALSE(picture.isNull()) << "no full-screen view";
    const QImage surface = surface_of(20, "full_screen_surface");
    const QSize fitted = surface.size().scaled(picture.size(), Qt::KeepAspectRatio);
    ASSERT_LT(fitted.width(), surface.width());
    const QRect placed(QPoint((picture.width() - fitted.width()) / 2, (picture.height() - fitted.height()) / 2), fitted);
    keep(picture, "full_screen_view");
    EXPECT_GE(expect_lines_kept(surface, picture, placed, "full screen"), 100);
}

// ---- On a screen the toolkit scales -------------------------------------------------------------

class DeviceScale : public ScaledView {
protected:
    void SetUp() override {
        ScaledView::SetUp();
        ratio_ = QGuiApplication::primaryScreen()->devicePixelRatio();
        if (ratio_ == 1) GTEST_SKIP() << "needs a scaled screen (QT_SCALE_FACTOR=2)";
    }
    qreal ratio_ = 1;
};

// At 75 % of the surface in the view's units a size-to-fit view covers 150 % of it in the screen's
// pixels: it shows the surface enlarged, not reduced first and blown up again (blurred digits,
// doubled lines). At 40 % (80 % on the screen) the surface is reduced once, to the screen's pixels,
// and keeps its lines.
TEST_F(DeviceScale, SizeToFitCountsTheScreensPixels) {
    automation::queue_user_action([&] {
        auto* sub = area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QImage surface = surface_of(display::CHART_UNIT, "scaled_screen_surface");
        size_to_fit();
        const QImage larger = shown_at(sub, scaled(surface.size(), 0.75));
        ASSERT_EQ(larger.size(), scaled(surface.size(), 0.75 * ratio_));
        keep(larger, "scaled_screen_75");
        EXPECT_TRUE(larger == enlarged(surface, larger.size()))
            << "the view at 75 % is not the surface's pixels enlarged to the screen's";

        const QImage smaller = shown_at(sub, scaled(surface.size(), 0.4));
        keep(smaller, "scaled_screen_40");
        EXPECT_GE(expect_lines_kept(surface, smaller, QRect(QPoint(), smaller.size()), "scaled screen at 40 %"), 4);
    });
    draw_chart();
}

// A surface larger than the screen in its units and smaller in its pixels is shown full-screen
// enlarged, as on an unscaled screen larger than the surface.
TEST_F(DeviceScale, FullScreenViewCountsTheScreensPixels) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // 4:3 like the screen, so that it fills it.
    const QImage picture = full_screen_picture(scaled(screen, 0.85 * ratio_), false);
    ASSERT_FALSE(picture.isNull()) << "no full-screen view";
    const QImage surface = surface_of(20, "scaled_screen_full_surface");
    ASSERT_EQ(picture.size(), scaled(screen, ratio_));
    keep(picture, "scaled_screen_full");
    EXPECT_TRUE(picture == enlarged(surface, picture.size()))
        << "the full-screen view is not the surface's pixels enlarged to the screen's";
}

}  // namespace
