// The built-in commands: exit, status bar, selection, copy, paste, size to fit, full screen.

#include "platform/commands.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>

#include "platform/child_window.h"
#include "platform/core/window_ops.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/waits.h"

namespace platform {
namespace {

// The window the user works in: the focus window, else the GUI thread's active one.
ChildWindow* target() {
    // Looks first for the frame's active sub-window among the program's windows, matching by
    // pointer; when none matches, it falls back to the window of the GUI state's active unit, or
    // of unit 0 when there is no GUI state.
    auto* sub = layer().frame->area()->activeSubWindow();
    for (const auto& [unit, w] : layer().windows)
        if (w && w.data() == sub) return w.data();
    return window_of(layer().gui_state ? layer().gui_state->active_unit : 0);
}

// The active window alone on the whole screen; Esc or a click returns.
class FullScreenView : public QWidget {
public:
    // WA_DeleteOnClose lets close() from Esc or a click free the view, and StrongFocus lets it
    // receive the Esc key.
    explicit FullScreenView(ChildWindow* window) : window_(window) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // The black fill leaves bars where the aspect ratios differ; for example, a 640x480 surface on
    // a 1920x1080 screen scales to 1440x1080 and is drawn at x 240. A QPointer window_ becomes
    // null if the child window is destroyed, and then only black is painted.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (!window_) return;
        std::lock_guard lock(window_->surface_mutex);
        const QImage& img = window_->surface;
        const QSize fitted = img.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                    scaled_.picture(img, window_->version, fitted, devicePixelRatioF()));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) close();
    }
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    QPointer<ChildWindow> window_;
    ScaledSurface scaled_;
};

// The selection is clipped to the surface, and an empty result copies nothing. The text of the
// rows it meets is always offered, and the pixels are added under the surface lock unless the mode
// is text selection (1).
void copy_selection(ChildWindow* w) {
    auto* view = w->view();
    const QRect area = view->selection & w->surface.rect();
    if (area.isEmpty()) return;
    auto data = std::make_unique<QMimeData>();
    const QString text = w->text_in(area);
    if (!text.isEmpty()) data->setText(text);
    if (view->select_mode != 1) {
        std::lock_guard lock(w->surface_mutex);
        data->setImageData(w->surface.copy(area));
    }
    QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard takes it
}

}  // namespace

// Exit and the status bar toggle work even after the program has ended; every other command needs
// a live program and a target window.
void run_builtin_command(int32_t command) {
    auto& L = layer();
    if (command == win::CMD_EXIT) {
        end_program(0);
        return;
    }
    if (command == win::CMD_STATUS_BAR) {
        auto* bar = L.frame->statusBar();
        bar->setVisible(!bar->isVisible());
        return;
    }
    if (L.ended) return;
    ChildWindow* w = target();
    if (!w) return;
    auto* view = w->view();
    switch (command) {
    case win::CMD_SELECT_TEXT:
    case win::CMD_SELECT_GRAPHICS:
        // Choosing a mode starts a new, empty selection.
        view->select_mode = command == win::CMD_SELECT_TEXT ? 1 : 2;
        view->selection = QRect();
        view->viewport()->update();
        break;
    case win::CMD_SELECT_ALL:
        view->select_mode = 0;
        // Mode 0 with the whole surface selected makes a copy carry both text and image.
        view->selection = w->surface.rect();
        view->viewport()->update();
        break;
    case win::CMD_COPY: copy_selection(w); break;
    case win::CMD_PASTE: {
        QString text = QGuiApplication::clipboard()->text();
        // Turns each CR LF pair into a single CR, so a pasted line break reaches key_input as one
        // carriage return.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        key_input(w, text);
        break;
    }
    case win::CMD_SIZE_TO_FIT:
        // surface_resized lays the view out again for the new mode, and the menu check mark is set
        // to match.
        w->size_to_fit = !w->size_to_fit;
        view->surface_resized();
        update_size_to_fit_mark(w->size_to_fit);
        break;
    case win::CMD_FULL_SCREEN: {
        auto* full = new FullScreenView(w);  // deletes itself on close
        full->showFullScreen();
        full->activateWindow();
        full->setFocus();
        break;
    }
    default: break;
    }
}

}  // namespace platform
