// The automation hook: the layer in test mode, its queues and its transcript.

#include "platform/automation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/child_window.h"
#include "platform/dialogs.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/menus.h"
#include "platform/startup.h"
#include "platform/system_services.h"
#include "platform/transcript.h"

namespace automation {

using platform::layer;

namespace {

// The picture of the most recent window of the unit: its surface while open, else as it closed.
QImage picture(int32_t unit) {
    // latest_index names the most recent window record of the unit; the live surface is used only
    // while that same record is still open, otherwise the picture the transcript kept at close is
    // returned.
    const int index = platform::transcript::latest_index(unit);
    if (auto* w = platform::window_of(unit); w && w->record() == index) {
        // The surface is copied under its mutex, and QImage::copy makes a deep copy, so the caller
        // gets an image that later drawing cannot change.
        std::lock_guard lock(w->surface_mutex);
        return w->surface.copy();
    }
    return platform::transcript::closed_picture(index);
}

int32_t pixel_of(const QImage& image, int32_t x, int32_t y) {
    // -1 stands for no picture or a point outside it.
    if (image.isNull() || !image.rect().contains(x, y)) return -1;
    return platform::rgb_value(image.pixel(x, y));
}

}  // namespace

void start(const Options& options) {
    // A second start is an error, because the layer and its application exist only once.
    if (layer().started) throw std::logic_error("automation::start: the layer runs already");
    // The 0 leaves an existing QT_QPA_PLATFORM in place, so a runner can pick another platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static, because Qt's application object keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "drovena-test";
    static char* argv[] = {name, nullptr};
    layer().frame_off_screen = options.frame_off_screen;
    layer().transcript = options.transcript;
    platform::start_layer(argc, argv, options.initial_settings, options.main_program, true);
}

// Events are processed before each test, and done is checked before the timeout, so a condition
// met on the last pass still returns true; a timeout of 0 gives exactly one pass.
bool run_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        process_events();
        if (done()) return true;
        if (timer.elapsed() >= timeout_ms) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void process_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents does not run deferred deletions, so objects released with deleteLater are
    // destroyed here before the caller checks windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void set_auto_answers(bool on) { layer().auto_answers = on; }
void queue_box_answer(int32_t result) { layer().box_answers.push_back(result); }
void queue_file_choice(const std::string& path, bool read_only) {
    // Each queued answer is taken in order as dialogs ask for one.
    layer().file_answers.push_back({false, path, read_only});
}
void queue_file_cancel() { layer().file_answers.push_back({}); }
void queue_mouse(int32_t event, int32_t key_state, int32_t x, int32_t y) {
    layer().mouse_answers.push_back({event, key_state, x, y});
}
void queue_enter(const std::string& line) { layer().enter_answers.push_back(line); }
void queue_user_action(std::function<void()> action) { layer().user_actions.push_back(std::move(action)); }

// Returns the queues, the pause observer and auto_answers (true) to their starting state; the
// resources folder, the fixed date and the real-pause and real-start switches are left as they
// were.
void reset() {
    auto& L = layer();
    L.box_answers.clear();
    L.file_answers.clear();
    L.mouse_answers.clear();
    L.enter_answers.clear();
    L.user_actions.clear();
    L.pause_observer = nullptr;
    L.auto_answers = true;
    platform::transcript::reset();
    platform::dialogs::reset();
}

std::vector<MenuTitle> menu_bar() { return platform::menu_snapshot(); }
bool choose_menu(int32_t menu, int32_t item) { return platform::choose(menu, item); }

std::string frame_caption() { return layer().frame->windowTitle().toStdString(); }
win::XY frame_interior_size() {
    const QSize s = layer().frame->area()->size();
    return {s.width(), s.height()};
}
win::XY frame_position() {
    const QPoint p = layer().frame->pos();
    return {p.x(), p.y()};
}
bool status_bar_visible() { return layer().frame->statusBar()->isVisibleTo(layer().frame); }
int32_t exit_mode() { return layer().exit_mode; }
// Either flag counts as the end of the program.
bool program_ended() { return layer().ended || layer().stopped; }

std::vector<Event> events() { return platform::transcript::events(); }
std::vector<BoxRecord> boxes() { return platform::transcript::boxes(); }
std::vector<int32_t> pauses() {
    std::vector<int32_t> out;
    for (const auto& e : events())
        if (e.kind == Event::Kind::Pause) out.push_back(e.value);
    return out;
}
std::vector<std::string> started_programs() { return platform::transcript::started_programs(); }
std::vector<FileDialogRecord> file_dialogs() { return platform::transcript::file_dialogs(); }
std::vector<WindowRecord> windows() { return platform::transcript::windows(); }

// Searching from the back returns the most recent record for the unit when it had several windows.
std::optional<WindowRecord> window(int32_t unit) {
    const auto all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->unit == unit) return *it;
    return std::nullopt;
}

bool save_png(int32_t unit, const std::string& path) {
    const QImage image = picture(unit);
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

int32_t pixel(int32_t unit, int32_t x, int32_t y) { return pixel_of(picture(unit), x, y); }

void set_resources_folder(const std::string& folder) { layer().resources_folder = folder; }

void set_current_date(int year, int month, int day) {
    std::lock_guard lock(layer().date_mutex);
    // A year of 0 or less clears the fixed date; the month and the day are stored unchecked.
    layer().fixed_date = year > 0 ? std::optional<std::array<int, 3>>(std::array<int, 3>{year, month, day}) : std::nullopt;
}

void set_font_unrotatable(const std::string& face) { platform::set_unrotatable(face); }

void send_mouse(int32_t unit, int32_t event, int32_t key_state, int32_t x, int32_t y) {
    auto* w = platform::window_of(unit);
    if (!w) return;
    auto* view = w->view();
    // Window coordinates are shifted by the viewport's corner and the scroll offsets; x = 10 with
    // the viewport at x 5 and the horizontal bar at 3 gives 12.
    const QPoint at = QPoint(x, y) + w->state.viewport.topLeft() -
                      QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButton button = Qt::LeftButton;
    // Left button press is the default; any unknown event code sends nothing.
    switch (event) {
    case win::MOUSE_LEFT_DOWN: break;
    case win::MOUSE_LEFT_UP: type = QEvent::MouseButtonRelease; break;
    case win::MOUSE_LEFT_DOUBLE: type = QEvent::MouseButtonDblClick; break;
    case win::MOUSE_RIGHT_DOWN: button = Qt::RightButton; break;
    case win::MOUSE_RIGHT_UP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case win::MOUSE_RIGHT_DOUBLE: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
    case win::MOUSE_MOVE: type = QEvent::MouseMove; button = Qt::NoButton; break;
    default: return;
    }
    // The held buttons come from key_state, separately from the button that changed.
    Qt::MouseButtons buttons;
    if (key_state & win::KEY_LEFT) buttons |= Qt::LeftButton;
    if (key_state & win::KEY_RIGHT) buttons |= Qt::RightButton;
    if (key_state & win::KEY_MIDDLE) buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    if (key_state & win::KEY_SHIFT) modifiers |= Qt::ShiftModifier;
    if (key_state & win::KEY_CONTROL) modifiers |= Qt::ControlModifier;
    const QPointF local(at);
    // sendEvent delivers the event synchronously to the viewport, so handlers have run when this
    // function returns.
    QMouseEvent e(type, local, view->viewport()->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(view->viewport(), &e);
}

void send_keys(int32_t unit, const std::string& text) {
    for (const QChar c : QString::fromStdString(text)) {
        auto* w = platform::window_of(unit);  // a key may close the window (Ctrl+C)
        if (!w) return;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString typed(c);
        // Both line ends become Return with "\r" as the text; any other character is sent with key
        // 0 and only its text.
        if (c == QChar('\n') || c == QChar('\r')) {
            key = Qt::Key_Return;
            typed = QStringLiteral("\r");
        } else if (c == QChar('\b')) {
            key = Qt::Key_Backspace;
        } else if (c == QChar(0x03)) {
            key = Qt::Key_C;
            modifiers = Qt::ControlModifier;
        }
        QKeyEvent e(QEvent::KeyPress, key, modifiers, typed);
        QCoreApplication::sendEvent(w->view(), &e);
    }
}

void on_pause(std::function<void(int32_t ms)> observer) { layer().pause_observer = std::move(observer); }

std::pair<bool, bool> scroll_bars(int32_t unit) {
    auto* w = platform::window_of(unit);
    // No window means neither scroll bar is reported.
    if (!w) return {false, false};
    return {w->view()->horizontalScrollBar()->isVisible(), w->view()->verticalScrollBar()->isVisible()};
}

int32_t shown_pixel(int32_t unit, int32_t x, int32_t y) {
    auto* w = platform::window_of(unit);
    if (!w) return -1;
    // Reads the window's shown image, not the transcript picture.
    return pixel_of(w->shown, x, y);
}

bool main_program_idle() { return layer().main_idle; }

DialogStep choose_item(int32_t list, const std::string& item) {
    return {DialogStep::Kind::Choose, list, item, DialogKey::Enter};
}
DialogStep type_text(int32_t control, const std::string& text) {
    return {DialogStep::Kind::Type, control, text, DialogKey::Enter};
}
DialogStep press_key(int32_t control, DialogKey key) { return {DialogStep::Kind::Key, control, {}, key}; }
DialogStep press_button(int32_t button) {
    DialogStep step;
    step.kind = DialogStep::Kind::Press;
    step.control = button;
    return step;
}
// A default step, with no key, list or text set.
DialogStep close_dialog() { return DialogStep{}; }
void queue_dialog(std::vector<DialogStep> steps) { platform::dialogs::queue_steps(std::move(steps)); }

std::vector<DialogRecord> dialogs() { return platform::dialogs::records(); }

// index selects a record in the order dialogs() returns them; an empty picture gives false.
bool save_dialog_png(std::size_t index, const std::string& path) {
    const QImage image = platform::dialogs::picture(index);
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

void set_dialog_template(int32_t id, std::optional<std::string> text) {
    platform::dialogs::override_template(id, std::move(text));
}

void set_real_pauses(bool on) { layer().real_pauses = on; }
void set_real_program_starts(bool on) { layer().real_program_starts = on; }
int32_t programs_running() { return platform::running_programs(); }

}  // namespace automation
