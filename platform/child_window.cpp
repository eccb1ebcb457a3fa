/*
 * Gives each unit its own child window in the frame: an RGB32 drawing surface guarded by
 * surface_mutex, shown by a SurfaceView that paints it either 1:1 with scroll bars or scaled to
 * fit, and that turns mouse and key input into mouse_input and key_input calls, or into a
 * selection rectangle while select_mode is set. Console text is drawn in fixed cells, and rows_
 * keeps each row's text so text_in can read a selected area back; writing past the last row
 * scrolls the surface up. Each change bumps version, so take_shown copies the surface only when it
 * differs from the last copy. A window the program closes gives its surface to a pool of up to
 * three spares and may itself be kept hidden; reuse and the constructor both go through begin,
 * which resets all per-unit state.
 */
#include "platform/child_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRegion>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/layer.h"
#include "platform/raster.h"
#include "platform/transcript.h"
#include "platform/waits.h"

namespace platform {
namespace {

// Built once on first use: a 13-pixel monospace font without antialiasing, so characters land on
// whole pixels inside their cells.
const QFont& console_font() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setStyleHint(QFont::Monospace);
        f.setPixelSize(13);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

// Surfaces of closed windows, kept for the next window of the same size (a table page closes and
// the next one opens with the same surface): the memory is reused instead of being allocated and
// touched anew. A surface known to be all one colour says so, and need not be filled with it again.
class SpareSurfaces {
public:
    // Null images are not kept; with kSpares (3) already held, the oldest goes first, so a fourth
    // keep drops the first one kept.
    void keep(QImage image, std::optional<QRgb> uniform) {
        if (image.isNull()) return;
        if (spares_.size() >= kSpares) spares_.erase(spares_.begin());
        spares_.push_back({std::move(image), uniform});
    }
    // An image of that size whose memory nothing else shares, with its colour when it is all one
    // colour; or a new one (contents undefined, no colour).
    QImage take(int width, int height, std::optional<QRgb>& uniform) {
        // Only an exact size match whose data no other QImage shares is taken, so drawing on it
        // cannot force a copy; on a miss the caller must fill the new image itself, because its
        // colour is reported as unknown.
        for (auto it = spares_.begin(); it != spares_.end(); ++it) {
            if (it->image.width() == width && it->image.height() == height && it->image.isDetached()) {
                QImage image = std::move(it->image);
                uniform = it->uniform;
                spares_.erase(it);
                return image;
            }
        }
        uniform.reset();
        return QImage(width, height, QImage::Format_RGB32);
    }

private:
    struct Spare {
        QImage image;
        std::optional<QRgb> uniform;
    };
    static constexpr std::size_t kSpares = 3;
    std::vector<Spare> spares_;
};

SpareSurfaces& spare_surfaces() { return immortal<SpareSurfaces>(); }

// A window the program closed, hidden, for the next one it opens.
QPointer<ChildWindow>& spare_window() { return immortal<QPointer<ChildWindow>>(); }

// Maps Qt buttons and modifiers to KEY_* bits; for example, a left button held with Shift gives
// KEY_LEFT | KEY_SHIFT.
int32_t key_state_of(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int32_t k = 0;
    if (buttons & Qt::LeftButton) k |= win::KEY_LEFT;
    if (buttons & Qt::RightButton) k |= win::KEY_RIGHT;
    if (modifiers & Qt::ShiftModifier) k |= win::KEY_SHIFT;
    if (modifiers & Qt::ControlModifier) k |= win::KEY_CONTROL;
    if (buttons & Qt::MiddleButton) k |= win::KEY_MIDDLE;
    return k;
}

}  // namespace

// ---- SurfaceView --------------------------------------------------------------------------------

SurfaceView::SurfaceView(ChildWindow* owner) : owner_(owner) {
    // Strong focus lets key presses reach keyPressEvent; mouse tracking delivers moves with no
    // button held, which become MOUSE_MOVE.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void SurfaceView::surface_resized() {
    // A fitted surface is scaled into the whole viewport, so it never needs bars; outside fit mode
    // the scaled picture is dropped. Policies are set only when they change.
    const Qt::ScrollBarPolicy policy = owner_->size_to_fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (horizontalScrollBarPolicy() != policy) setHorizontalScrollBarPolicy(policy);
    if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
    if (!owner_->size_to_fit) scaled_.release();
    update_ranges();
}

void SurfaceView::update_ranges() {
    const QSize s = owner_->surface.size();
    // Whether scroll bars are needed at all is decided by the room without them: bars shown at an
    // earlier, smaller size would otherwise keep themselves, their own width hiding the surface's
    // last pixels.
    const QSize room = maximumViewportSize();
    // For example, a 640x480 surface in 650x500 of room fits, and both ranges are 0; an
    // 800-pixel-wide surface in a 620-pixel viewport gets a horizontal range of 0 to 180.
    const bool fit = owner_->size_to_fit || (s.width() <= room.width() && s.height() <= room.height());
    const QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, fit ? 0 : std::max(0, s.width() - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    // One scroll step is four cells across or one cell row down.
    horizontalScrollBar()->setSingleStep(kCellWidth * 4);
    verticalScrollBar()->setRange(0, fit ? 0 : std::max(0, s.height() - v.height()));
    verticalScrollBar()->setPageStep(v.height());
    verticalScrollBar()->setSingleStep(kCellHeight);
    viewport()->update();
}

// In fit mode the point is scaled by surface size over viewport size: a 640-wide surface in a
// 320-wide viewport maps x 100 to 200. An empty viewport returns the point unchanged to avoid
// dividing by zero. Otherwise the scroll offsets are added.
QPoint SurfaceView::to_surface(QPoint p) const {
    const QSize s = owner_->surface.size();
    if (owner_->size_to_fit) {
        const QSize v = viewport()->size();
        if (v.width() <= 0 || v.height() <= 0) return p;
        return {p.x() * s.width() / v.width(), p.y() * s.height() / v.height()};
    }
    return p + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void SurfaceView::paintEvent(QPaintEvent*) {
    // Cleared before painting, so a change made after this paint schedules a new update.
    repaint_pending = false;
    QPainter p(viewport());
    std::lock_guard lock(owner_->surface_mutex);
    const QImage& img = owner_->surface;
    if (owner_->size_to_fit) {
        // Reduced by averaging, enlarged by repeating pixels; at 1:1 the surface as it is.
        p.drawImage(viewport()->rect(),
                    scaled_.picture(img, owner_->version, viewport()->size(), viewport()->devicePixelRatioF()));
    } else {
        // The window's colour only where the surface does not reach (the surface covers the rest).
        const QRect view = viewport()->rect();
        // The surface sits shifted by the scroll offsets; only the part of the viewport it leaves
        // uncovered is filled.
        const QRect placed(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), img.size());
        for (const QRect& r : QRegion(view).subtracted(QRegion(placed))) p.fillRect(r, palette().window());
        p.drawImage(placed.topLeft(), img);
    }
    // The selection is kept in surface pixels: it is scaled like the picture in fit mode and
    // shifted by the scroll otherwise, then XOR with white shows it inverted.
    if (!selection.isEmpty() && !img.isNull()) {
        QRect r = selection;
        if (owner_->size_to_fit) {
            const QSize v = viewport()->size();
            r = QRect(r.x() * v.width() / img.width(), r.y() * v.height() / img.height(),
                      r.width() * v.width() / img.width(), r.height() * v.height() / img.height());
        } else {
            r.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        }
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(r, Qt::white);
    }
    // In test mode each paint keeps a copy of the surface as it was painted, which shown_pixel
    // reads.
    if (layer().test_mode) owner_->take_shown();
}

void SurfaceView::mouse(QMouseEvent* event, int32_t kind) {
    // Input is dropped while the layer is paused or after the program has closed the window.
    if (layer().paused || owner_->closed()) return;
    const QPoint at = to_surface(event->position().toPoint());
    // While select_mode is non-zero the mouse builds a selection and nothing reaches the program.
    if (select_mode != 0) {
        // Selecting with the mouse: press starts, move stretches, release ends the selection.
        if (kind == win::MOUSE_LEFT_DOWN) {
            select_from_ = at;
            selection = QRect(at, QSize(1, 1));
        } else if ((kind == win::MOUSE_MOVE && (event->buttons() & Qt::LeftButton)) || kind == win::MOUSE_LEFT_UP) {
            selection = QRect(select_from_, at).normalized();
            if (select_mode == 1) {  // text: whole cells
                // Text selection widens to whole cells: the left and top edges round down to a
                // cell start, and the right and bottom edges round up to the last pixel of their
                // cell.
                selection = QRect(QPoint(selection.left() / kCellWidth * kCellWidth,
                                         selection.top() / kCellHeight * kCellHeight),
                                  QPoint((selection.right() / kCellWidth + 1) * kCellWidth - 1,
                                         (selection.bottom() / kCellHeight + 1) * kCellHeight - 1));
            }
            if (kind == win::MOUSE_LEFT_UP) select_mode = 0;
        }
        viewport()->update();
        return;
    }
    // On a release the released button is already gone from buttons(), so the key state shows only
    // the buttons still held.
    int32_t key = key_state_of(event->buttons(), event->modifiers());
    if (kind == win::MOUSE_LEFT_UP || kind == win::MOUSE_RIGHT_UP) key = key_state_of(event->buttons(), event->modifiers());
    mouse_input(owner_, kind, key, at);
}

// Only left and right buttons produce events; a middle button shows up only in the key state of
// other events.
void SurfaceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) mouse(event, win::MOUSE_LEFT_DOWN);
    else if (event->button() == Qt::RightButton) mouse(event, win::MOUSE_RIGHT_DOWN);
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) mouse(event, win::MOUSE_LEFT_UP);
    else if (event->button() == Qt::RightButton) mouse(event, win::MOUSE_RIGHT_UP);
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) mouse(event, win::MOUSE_LEFT_DOUBLE);
    else if (event->button() == Qt::RightButton) mouse(event, win::MOUSE_RIGHT_DOUBLE);
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) { mouse(event, win::MOUSE_MOVE); }

// Escape clears a selection only when one is being made or is shown; otherwise it falls through
// like any other key.
void SurfaceView::keyPressEvent(QKeyEvent* event) {
    if (layer().paused || owner_->closed()) return;
    if (event->key() == Qt::Key_Escape && (select_mode != 0 || !selection.isEmpty())) {
        select_mode = 0;
        selection = QRect();
        viewport()->update();
        return;
    }
    // Checked before the text test, since the text of Ctrl+C is a control character and would fail
    // isPrint.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_C) {
        key_input(owner_, QStringLiteral("\x03"));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key_input(owner_, QStringLiteral("\r")); return;
    case Qt::Key_Backspace: key_input(owner_, QStringLiteral("\b")); return;
    default: break;
    }
    // Printable text goes to the program; anything else goes to the scroll area's own key
    // handling.
    const QString t = event->text();
    if (!t.isEmpty() && t[0].isPrint()) key_input(owner_, t);
    else QAbstractScrollArea::keyPressEvent(event);
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_ranges();
}

// ---- ChildWindow --------------------------------------------------------------------------------

ChildWindow::ChildWindow(int32_t unit, const QString& title) : unit_(unit) {
    // With WA_DeleteOnClose, close() destroys the window. The transparent icon keeps the title bar
    // without an icon.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(kChildFlags);
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    view_ = new SurfaceView(this);  // owned by this window
    setWidget(view_);
    begin(unit, title);
}

// Resets every per-unit field for a fresh window; the constructor and reuse both call it.
void ChildWindow::begin(int32_t unit, const QString& title) {
    unit_ = unit;
    closing_ = false;
    setWindowTitle(title);
    state = DrawState{};
    size_to_fit = false;
    std::optional<QRgb> colour;
    surface = spare_surfaces().take(kDefaultWidth, kDefaultHeight, colour);
    // A spare already known to be the background colour is not filled again; a new image, whose
    // colour is unknown, is always filled.
    if (colour != state.background) fill_solid(surface, surface.rect(), state.background);
    uniform_colour = state.background;
    shown = QImage();
    // The new surface gets a new version, so take_shown copies it even though shown was just
    // emptied.
    ++version;
    state.viewport = surface.rect();
    rows_.clear();
    text_row_ = text_col_ = 0;
    typed_.clear();
    view_->selection = QRect();
    view_->select_mode = 0;
    view_->surface_resized();
    record_ = transcript::window_opened(unit, title.toStdString());
    layout = win::WINDOW_LAYOUT{};
    layout.width = static_cast<int16_t>(kDefaultWidth);
    layout.height = static_cast<int16_t>(kDefaultHeight);
    layout.columns = static_cast<int16_t>(kDefaultWidth / kCellWidth);
    layout.rows = static_cast<int16_t>(kDefaultHeight / kCellHeight);
    layout.colours = 256;
    layout.title = title.toStdString();
    transcript::layout(record_, layout);
}

// The spare slot is emptied first, so a window is reused at most once; the QPointer also reads
// null if the window was destroyed meanwhile.
ChildWindow* ChildWindow::reuse(int32_t unit, const QString& title) {
    auto& spare = spare_window();
    ChildWindow* w = spare.data();
    spare = nullptr;
    if (w == nullptr) return nullptr;
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        w->setWindowState(Qt::WindowNoState);
    w->view_->horizontalScrollBar()->setValue(0);
    w->view_->verticalScrollBar()->setValue(0);
    w->begin(unit, title);
    return w;
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::set_surface_size(int width, int height) {
    {
        std::lock_guard lock(surface_mutex);
        if (surface.width() != width || surface.height() != height) {
            // What the old surface holds stays where it was; the rest takes the background.
            std::optional<QRgb> colour;
            QImage next = spare_surfaces().take(width, height, colour);
            // The existing comment's copy is needed only when the old surface is not all
            // background; otherwise filling the new one, or nothing if it is already that colour,
            // gives the same picture.
            if (uniform_colour != state.background) copy_or_fill(next, surface, state.background);
            else if (colour != state.background) fill_solid(next, next.rect(), state.background);
            // The old surface goes to the pool with its uniform colour. The window keeps its own
            // uniform colour only when the old surface was all background, since the new one then
            // is too.
            spare_surfaces().keep(std::exchange(surface, next), uniform_colour);
            if (uniform_colour != state.background) uniform_colour.reset();
            ++version;
        }
        state.viewport = surface.rect();
        state.mapped = false;
        // rows_ holds one entry per whole cell row, at least one, and the text cursor is clamped
        // into it.
        rows_.resize(static_cast<std::size_t>(std::max(1, height / kCellHeight)));
        if (text_row_ >= static_cast<int>(rows_.size())) text_row_ = static_cast<int>(rows_.size()) - 1;
    }
    // Called after the lock is released, since it paints the viewport, and paintEvent takes the
    // same lock.
    view_->surface_resized();
}

// Callers hold surface_mutex. Skipped when the version has not changed since the last copy.
void ChildWindow::take_shown() {
    if (shown_version == version) return;
    shown_version = version;
    // A copy of its own (sharing the surface would make the next drawing copy the surface).
    if (shown.size() != surface.size() || shown.format() != surface.format() || !shown.isDetached())
        shown = QImage(surface.size(), surface.format());
    // A single memcpy works because shown was just given the surface's size and format, and so the
    // same bytes per line.
    if (!surface.isNull())
        std::memcpy(shown.bits(), surface.constBits(), static_cast<std::size_t>(surface.sizeInBytes()));
}

// Only a visible view keeps a copy.
void ChildWindow::present() {
    if (!view_->isVisible()) return;
    std::lock_guard lock(surface_mutex);
    take_shown();
}

// Any drawing makes the surface's colour unknown. While a repaint is pending on a visible view, no
// second update is queued; paintEvent clears the flag.
void ChildWindow::changed() {
    ++version;
    uniform_colour.reset();
    if (view_->repaint_pending && view_->isVisible()) return;
    view_->repaint_pending = true;
    view_->viewport()->update();
}

// Each character is drawn in its own cell after the cells are cleared to the background, so a
// character's width never depends on the font's metrics; the baseline centres the font's height in
// the cell.
void ChildWindow::draw_console_text(int row, int col, const QString& text) {
    std::lock_guard lock(surface_mutex);
    if (surface.isNull()) return;  // a closed window has no surface
    QPainter p(&surface);
    p.setFont(console_font());
    const QFontMetrics fm(console_font());
    const int y = row * kCellHeight;
    p.fillRect(QRect(col * kCellWidth, y, static_cast<int>(text.size()) * kCellWidth, kCellHeight), state.background);
    p.setPen(QColor::fromRgb(state.text));
    const int baseline = y + (kCellHeight - fm.height()) / 2 + fm.ascent();
    for (int i = 0; i < text.size(); ++i) p.drawText(QPoint((col + i) * kCellWidth, baseline), QString(text[i]));
}

// With three rows and the cursor on row 2, the surface moves up by kCellHeight pixel lines,
// keeping 2 * kCellHeight of them. Everything below, including a partial row at the bottom, is
// filled, and rows_ drops its first entry to match.
void ChildWindow::new_line() {
    text_col_ = 0;
    const int rows = std::max(1, surface.height() / kCellHeight);
    if (rows_.size() != static_cast<std::size_t>(rows)) rows_.resize(static_cast<std::size_t>(rows));
    if (text_row_ + 1 < rows) {
        ++text_row_;
        return;
    }
    // Past the last row the surface scrolls up by one row.
    std::lock_guard lock(surface_mutex);
    if (surface.isNull()) return;
    const int bytes = static_cast<int>(surface.bytesPerLine());
    uchar* bits = surface.bits();
    const int keep = rows * kCellHeight - kCellHeight;
    std::memmove(bits, bits + static_cast<std::ptrdiff_t>(bytes) * kCellHeight, static_cast<std::size_t>(bytes) * keep);
    QPainter p(&surface);
    p.fillRect(QRect(0, keep, surface.width(), surface.height() - keep), state.background);
    rows_.erase(rows_.begin());
    rows_.emplace_back();
}

// The row's text is stored before it is drawn so text_in can read it back; the cursor then moves
// to the next line.
void ChildWindow::write_line(const QString& line) {
    if (text_row_ >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(text_row_) + 1);
    rows_[static_cast<std::size_t>(text_row_)] = line;
    draw_console_text(text_row_, 0, line);
    transcript::console_line(record_, line.toStdString());
    new_line();
    changed();
}

// Backspace is ignored at column 0 or when nothing has been typed on this line; otherwise it
// blanks the cell. Other characters pad the row with spaces up to the cursor before they are
// placed.
void ChildWindow::type(const QString& text) {
    for (const QChar c : text) {
        if (text_row_ >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(text_row_) + 1);
        QString& row = rows_[static_cast<std::size_t>(text_row_)];
        if (c == QChar('\b')) {
            if (typed_.isEmpty() || text_col_ == 0) continue;
            typed_.chop(1);
            --text_col_;
            if (row.size() > text_col_) row[text_col_] = QChar(' ');
            draw_console_text(text_row_, text_col_, QStringLiteral(" "));
        } else {
            typed_.append(c);
            if (row.size() <= text_col_) row = row.leftJustified(text_col_ + 1, QChar(' '));
            row[text_col_] = c;
            draw_console_text(text_row_, text_col_, QString(c));
            ++text_col_;
        }
    }
    changed();
}

// Returns only what was typed since the last end_line, not the whole row shown.
QString ChildWindow::end_line() {
    QString line = typed_;
    typed_.clear();
    transcript::console_line(record_, line.toStdString());
    new_line();
    changed();
    return line;
}

// The pixel area becomes cell rows and columns; each row's slice is trimmed and trailing empty
// lines are dropped. For example, columns 2 to 5 of "  ab  cd" give "ab".
QString ChildWindow::text_in(const QRect& area) const {
    QStringList lines;
    const int first = std::max(0, area.top() / kCellHeight);
    const int last = std::min(static_cast<int>(rows_.size()) - 1, area.bottom() / kCellHeight);
    const int c0 = std::max(0, area.left() / kCellWidth);
    const int c1 = area.right() / kCellWidth;
    for (int r = first; r <= last; ++r) lines << rows_[static_cast<std::size_t>(r)].mid(c0, c1 - c0 + 1).trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines.join(QChar('\n'));
}

// closing_ lets closeEvent accept the close. The transcript receives the final surface before the
// pool takes it, and the null surface afterwards makes drawing calls return early.
void ChildWindow::close_by_program() {
    closing_ = true;
    window_gone(this);
    {
        std::lock_guard lock(surface_mutex);
        transcript::window_closed(record_, unit_, surface);
        // The next window of the same size takes over the memory once nothing else shares it.
        spare_surfaces().keep(std::move(surface), uniform_colour);
        surface = QImage();
    }
    auto& spare = spare_window();
    // The first window closed becomes the hidden spare. Later ones, with a spare already held, are
    // closed, and WA_DeleteOnClose deletes them.
    if (spare.isNull()) {
        // Kept hidden for the next window the program opens (making a window is costly).
        hide();
        spare = this;
        return;
    }
    close();
}

// Only a close started by close_by_program is accepted; the user's close is refused.
void ChildWindow::closeEvent(QCloseEvent* event) {
    if (closing_) QMdiSubWindow::closeEvent(event);
    else event->ignore();  // the user cannot close a unit window
}

}  // namespace platform
