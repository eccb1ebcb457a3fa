#pragma once
// A child window of the frame bound to a unit number: a persistent drawing surface with its drawing
// state, shown in a scroll area (or scaled to the window), and the console text that records
// written to the unit and the user's typing leave on it. Internal to `platform`.

#include <QAbstractScrollArea>
#include <QImage>
#include <QMdiSubWindow>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/window_ops.h"
#include "platform/scaled_surface.h"

namespace platform {

struct LoadedFont;
class ChildWindow;

// Fixed text cell of layout rows and columns and of console text.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 17;
// Surface of a window whose layout is never set.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Surface width when neither the width nor the columns are given (holds a 12-column table page).
constexpr int kDerivedWidth = 1024;
constexpr int kDerivedHeight = 480;

// A child window has a title, minimise and maximise buttons, and no close button.
constexpr Qt::WindowFlags kChildFlags =
    Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;

struct DrawState {
    QRgb draw = 0xffffffff;  // drawing colour
    int32_t draw_index = 15;  // -2 when set as RGB
    QRgb background = 0xff000000;
    int32_t background_index = 0;
    QRgb text = 0xffffffff;  // colour of console text and typing
    QPoint pen;              // viewport pixels
    win::WXY pen_wc;         // the same position in window coordinates
    QRect viewport;          // surface pixels; clip and origin
    bool mapped = false, y_up = false;
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    uint16_t line_mask = 0xffff;
    std::array<uint8_t, 8> fill_mask{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const LoadedFont* font = nullptr;
    std::string font_spec;
    int32_t angle = 0;
};

// Shows a window's surface: scroll bars when the surface is larger, or scaled to fit.
class SurfaceView : public QAbstractScrollArea {
public:
    explicit SurfaceView(ChildWindow* owner);
    void surface_resized();  // also after size to fit changes
    void update_ranges();
    // Surface pixel under a viewport position.
    QPoint to_surface(QPoint widget_pos) const;
    QRect selection;    // surface pixels, empty when none
    // A repaint has been asked for and not yet done (one request serves every change until then;
    // a window that becomes visible is painted whole anyway).
    bool repaint_pending = false;
    int select_mode = 0;  // 0 none, 1 text, 2 graphics

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void mouse(QMouseEvent* event, int32_t kind);
    ChildWindow* owner_;
    QPoint select_from_;
    ScaledSurface scaled_;  // the surface as shown scaled to fit
};

class ChildWindow : public QMdiSubWindow {
public:
    ChildWindow(int32_t unit, const QString& title);
    ~ChildWindow() override;
    // A window that the program closed earlier, made new for the unit (a new window's state, hidden
    // until shown, still in the frame's area); nullptr when there is none.
    static ChildWindow* reuse(int32_t unit, const QString& title);

    int32_t unit() const { return unit_; }
    int record() const { return record_; }
    SurfaceView* view() const { return view_; }

    // The surface and its lock (held around every change and every paint).
    std::mutex surface_mutex;
    QImage surface;
    // Counts the surface's changes (a new surface, a drawing, a clear), so that a picture taken of it
    // knows whether it is still current.
    uint64_t version = 0;
    QImage shown;  // test mode: the picture as last painted on the screen
    uint64_t shown_version = 0;  // the surface's version that `shown` took
    // Test mode: `shown` takes the surface when it is stale (the lock held).
    void take_shown();
    DrawState state;
    win::WINDOW_LAYOUT layout;  // as applied
    bool size_to_fit = false;

    // The surface is all this colour: known after a clear of the whole surface, forgotten at any
    // change (every change calls changed()).
    std::optional<QRgb> uniform_colour;

    void set_surface_size(int width, int height);
    void changed();  // schedules a repaint; the surface has changed
    // Test mode: what painting the window now would put on the screen, without the painting:
    // `shown` takes the surface (when the surface has changed since it last did). For a visible
    // window; the caller holds no lock.
    void present();

    // Console text: records of units 0, 5, 6 (default window) and of UNIT_WRITE to this unit.
    void write_line(const QString& line);
    // The user's typing while a line read waits: shown at the text position; Enter ends the line.
    void type(const QString& text);
    QString end_line();
    // A new read begins: the line typed so far is no part of it (it stays on the screen).
    void forget_typed() { typed_.clear(); }
    void console_home() { text_row_ = 0; text_col_ = 0; }
    // Text of the console rows that meet a surface rectangle.
    QString text_in(const QRect& area) const;

    // Lets the window go (program closing it); the user cannot close it. The window may be kept
    // hidden for reuse().
    void close_by_program();
    // The program has closed the window (it may be kept hidden for reuse): it takes no input.
    bool closed() const { return closing_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void begin(int32_t unit, const QString& title);  // the state of a new window
    void draw_console_text(int row, int col, const QString& text);
    void new_line();

    int32_t unit_;
    int record_ = -1;
    SurfaceView* view_ = nullptr;
    bool closing_ = false;
    std::vector<QString> rows_;  // console text by row
    int text_row_ = 0, text_col_ = 0;
    QString typed_;
};

}  // namespace platform
