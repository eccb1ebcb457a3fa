#include "platform/frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/child_window.h"
#include "platform/commands.h"
#include "platform/core/fixed_text.h"
#include "platform/layer.h"

namespace platform {

Frame::Frame() : area_(new QMdiArea(this)) {
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setBackground(QColor(128, 128, 128));
    setCentralWidget(area_);
    menuBar()->setNativeMenuBar(false);
    statusBar()->showMessage(QStringLiteral(" "));
    resize(802, 450);
    // The frame opens where the program puts it at start-up, the screen's top-left corner, so that a
    // window manager has no placement of its own to apply first.
    move(0, 0);
}

namespace {

// True when the windows are on a real screen (not offscreen), where a window manager may stand
// between a request and its effect.
bool on_a_window_system() {
    const QString name = QGuiApplication::platformName();
    return name != QStringLiteral("offscreen") && name != QStringLiteral("minimal");
}

// Handles the window system's answers (no input) until `done` holds or `ms` have passed.
template <class Done>
void settle(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The frame's outer top-left corner to `corner`, its interior below the menu bar to `interior`.
// Under a window manager the request is made once the frame is managed (mapped and shown), and the
// call returns when the manager has carried it out, so the frame never shows elsewhere first.
void place_frame(QPoint corner, QSize interior) {
    auto* frame = layer().frame;
    if (layer().frame_off_screen) frame->setWindowState(Qt::WindowNoState);
    else frame->showNormal();
    const bool watch = on_a_window_system() && frame->isVisible();
    if (watch) settle([frame] { return frame->windowHandle() && frame->windowHandle()->isExposed(); }, 1000);
    if (frame->layout()) frame->layout()->activate();
    const QSize extra = frame->size() - frame->area()->size();
    frame->resize(interior + extra);
    frame->move(corner);
    if (frame->layout()) frame->layout()->activate();
    if (watch)
        settle([&] { return frame->frameGeometry().topLeft() == corner && frame->area()->size() == interior; }, 1000);
}

}  // namespace

void Frame::fit(ChildWindow* window) {
    auto* view = window->view();
    const QSize deco = window->size() - view->size() + QSize(2 * view->frameWidth(), 2 * view->frameWidth());
    const QSize room = area_->viewport()->size();
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize want = window->surface.size() + deco;
    if (!window->size_to_fit) {
        const bool wide = want.width() > room.width();
        const bool tall = want.height() + (wide ? sb : 0) > room.height();
        if (tall) want.rwidth() += sb;
        if (wide || want.width() > room.width()) want.rheight() += sb;
    }
    window->resize(std::min(want.width(), room.width()), std::min(want.height(), room.height()));
}

void Frame::queue_command(int32_t command) {
    QMetaObject::invokeMethod(
        this, [command] { when_not_paused([command] { run_builtin_command(command); }); }, Qt::QueuedConnection);
}

void Frame::closeEvent(QCloseEvent* event) {
    // Closing the frame from the window manager is the Exit command.
    event->ignore();
    if (!layer().test_mode) end_program(0);
    else run_builtin_command(win::CMD_EXIT);
}

}  // namespace platform

namespace win {

using platform::layer;

void SET_FRAME_CAPTION(std::string_view caption) {
    const std::string text(core::c_text(caption));
    platform::on_gui([&] { layer().frame->setWindowTitle(QString::fromStdString(text)); });
}

int32_t SET_EXIT_MODE(int32_t mode) {
    if (mode < 1 || mode > 3) return -1;
    return platform::on_gui([&] {
        layer().exit_mode = mode;
        return 0;
    });
}

int32_t SET_WINDOW_PLACEMENT(int32_t unit, const WINDOW_PLACEMENT& placement) {
    return platform::on_gui([&]() -> int32_t {
        QWidget* target = nullptr;
        platform::ChildWindow* child = nullptr;
        if (unit == FRAME_TARGET) {
            target = layer().frame;
        } else {
            child = platform::window_of(unit);
            if (!child) return -1;
            target = child;
        }
        // A frame kept off the screen takes the state without being shown.
        const bool show = child != nullptr || !layer().frame_off_screen;
        switch (placement.kind) {
        case 1: show ? target->showMinimized() : target->setWindowState(Qt::WindowMinimized); break;
        case 2: show ? target->showMaximized() : target->setWindowState(Qt::WindowMaximized); break;
        case 3: show ? target->showNormal() : target->setWindowState(Qt::WindowNoState); break;
        case 4:
            if (child) {
                child->showNormal();
                const QSize deco = child->size() - child->view()->viewport()->size();
                child->setGeometry(placement.x * platform::kCellWidth, placement.y * platform::kCellHeight,
                                   placement.width * platform::kCellWidth + deco.width(),
                                   placement.height * platform::kCellHeight + deco.height());
            } else {
                platform::place_frame(QPoint(placement.x, placement.y),
                            QSize(std::max<int>(placement.width, 1), std::max<int>(placement.height, 1)));
            }
            break;
        default: return -1;
        }
        return 0;
    });
}

}  // namespace win
