// Where the keyboard goes when the program closes a window: a window that is still open takes it
// (the default window first), a closed window takes no keys or clicks and draws nothing, and an
// Enter wait is answered by a Return typed wherever the focus is. Keys here go to whatever widget
// has the focus, as the user's do, not to a chosen window.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

using automation::Event;
using testing_layer::events_of;

// Fails the test on any warning of the painter (drawing on a surface that is gone).
class NoPainterWarnings {
public:
    NoPainterWarnings() { previous_ = qInstallMessageHandler(&NoPainterWarnings::handle); }
    ~NoPainterWarnings() { qInstallMessageHandler(previous_); }
    NoPainterWarnings(const NoPainterWarnings&) = delete;
    NoPainterWarnings& operator=(const NoPainterWarnings&) = delete;

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.contains(QStringLiteral("QPainter"))) ADD_FAILURE() << message.toStdString();
    }
    QtMessageHandler previous_ = nullptr;
};

QMdiArea* area() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w)) return frame->findChild<QMdiArea*>();
    return nullptr;
}

// The child window titled `title`, shown or kept hidden.
QMdiSubWindow* sub_window(const std::string& title) {
    for (auto* sub : area()->findChildren<QMdiSubWindow*>())
        if (sub->windowTitle() == QString::fromStdString(title)) return sub;
    return nullptr;
}

// The widget of that window that takes its keys.
QWidget* view_of(const std::string& title) {
    auto* sub = sub_window(title);
    return sub ? sub->findChild<QAbstractScrollArea*>() : nullptr;
}

QWidget* focus() { return QApplication::focusWidget(); }

void open(int32_t unit, const std::string& title) {
    testing_layer::open_window(unit, 200, 100, title);
    automation::process_events();
}

// One key typed at the widget: a character, '\r' for Return, '\b' for Backspace.
void type_at(QWidget* target, QChar c) {
    const int key = c == QChar('\r') ? Qt::Key_Return : c == QChar('\b') ? Qt::Key_Backspace : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
}

// Keys typed at whatever widget has the focus now.
void type_at_focus(const QString& keys) {
    for (const QChar c : keys) {
        QWidget* target = focus();
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        type_at(target, c);
    }
}

// The chart per stage's road: the chart had the focus, the program closed it, and the information
// window waits for Enter. The keyboard is back on the information window at once, and a Return
// typed at the focus ends the wait.
TEST(KeyboardFocus, ReturnsToTheInformationWindowWhenTheFocusedWindowCloses) {
    testing_layer::start();
    automation::set_auto_answers(false);  // a wait the keys do not end ends the program
    NoPainterWarnings no_warnings;
    open(10, "information");
    testing_layer::set_routine([](int32_t) {
        open(15, "chart");
        ASSERT_EQ(focus(), view_of("chart")) << "the newly opened window takes the focus";
        win::CLOSE_WINDOW_UNIT(15);
        EXPECT_EQ(focus(), view_of("information"));
        EXPECT_EQ(area()->activeSubWindow(), sub_window("information"));
        win::AWAIT_ENTER_LINE(10);
    });
    QWidget* focus_in_wait = nullptr;
    automation::queue_user_action([&] {
        focus_in_wait = focus();
        type_at_focus(QStringLiteral("ok\r"));
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_EQ(focus_in_wait, view_of("information"));
    EXPECT_FALSE(automation::program_ended()) << "the Return did not end the wait";
    const auto waits = events_of(Event::Kind::EnterWait);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].detail, "ok");
    EXPECT_EQ(automation::window(10)->console_lines, (std::vector<std::string>{"ok"}));
}

// A table page closed after its click: the information window is the active child again, and what
// still reaches the closed page (keys, clicks) is ignored: no line, no drawing, no warning.
TEST(KeyboardFocus, AClosedPageTakesNoInputAndDrawsNothing) {
    testing_layer::start();
    NoPainterWarnings no_warnings;
    open(10, "information");
    testing_layer::set_routine([](int32_t) {
        open(63, "page");
        int32_t key = 0, x = 0, y = 0;
        win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y);
        win::CLOSE_WINDOW_UNIT(63);
    });
    automation::queue_user_action([] { automation::send_mouse(63, win::MOUSE_LEFT_DOWN, win::KEY_LEFT, 5, 5); });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_EQ(area()->activeSubWindow(), sub_window("information"));
    EXPECT_EQ(focus(), view_of("information"));

    QWidget* page = view_of("page");
    ASSERT_NE(page, nullptr) << "the closed page is kept hidden for the next one";
    ASSERT_FALSE(page->isVisible());
    for (const QChar c : QStringLiteral("ab\b\r")) type_at(page, c);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(static_cast<QAbstractScrollArea*>(page)->viewport(), &click);
    automation::process_events();
    EXPECT_TRUE(automation::window(63)->console_lines.empty());
    EXPECT_TRUE(automation::window(10)->console_lines.empty());
    EXPECT_FALSE(automation::program_ended());
}

// Who has the keyboard after a close, case by case.
struct CloseCase {
    const char* name;
    std::vector<int32_t> opened;  // in order; 10 is the default window
    std::vector<int32_t> closed;  // in order
    int32_t focused;              // the unit whose view has the focus afterwards
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

std::string title_of(int32_t unit) { return "unit " + std::to_string(unit); }

class AfterClose : public testing::TestWithParam<CloseCase> {};

TEST_P(AfterClose, TheKeyboardIsOnALiveWindow) {
    testing_layer::start();
    NoPainterWarnings no_warnings;
    const CloseCase& c = GetParam();
    for (int32_t unit : c.opened) open(unit, title_of(unit));
    for (int32_t unit : c.closed) win::CLOSE_WINDOW_UNIT(unit);
    automation::process_events();
    EXPECT_EQ(focus(), view_of(title_of(c.focused)));
    EXPECT_EQ(area()->activeSubWindow(), sub_window(title_of(c.focused)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterClose,
    testing::Values(
        // A window that does not hold the keyboard closes: the focus stays where it is.
        CloseCase{"other_window_closes", {10, 63, 15}, {63}, 15},
        // The window that held it closes: the default window takes it, not the one opened before.
        CloseCase{"to_the_default_window", {10, 63, 15}, {15}, 10},
        // With the default window gone, the topmost window that is still shown takes it.
        CloseCase{"to_the_topmost_window", {10, 15, 20}, {10, 20}, 15},
        // Closed windows kept hidden for reuse and closed ones freed alike.
        CloseCase{"several_closes", {10, 15, 20, 63}, {63, 20, 15}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Making a window the target of drawing moves neither the focus nor the stacking order.
TEST(KeyboardFocus, ActivatingAUnitMovesNeitherFocusNorStacking) {
    testing_layer::start();
    open(10, "information");
    open(15, "chart");
    const auto stacking = area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(win::ACTIVATE_WINDOW_UNIT(10), 1);
    automation::process_events();
    EXPECT_EQ(focus(), view_of("chart"));
    EXPECT_EQ(area()->activeSubWindow(), sub_window("chart"));
    EXPECT_EQ(area()->subWindowList(QMdiArea::StackingOrder), stacking);
    EXPECT_EQ(win::GET_ACTIVE_WINDOW_UNIT(), 10);
}

// An Enter wait begun while the focus is on no window gives its own window the focus, so the
// Return reaches it.
TEST(KeyboardFocus, AnEnterWaitTakesTheFocusWhenNoWindowHasIt) {
    testing_layer::start();
    automation::set_auto_answers(false);
    open(10, "information");
    open(15, "chart");
    ASSERT_NE(focus(), nullptr);
    focus()->clearFocus();
    ASSERT_EQ(focus(), nullptr);
    testing_layer::set_routine([](int32_t) { win::AWAIT_ENTER_LINE(10); });
    QWidget* focus_in_wait = nullptr;
    automation::queue_user_action([&] {
        focus_in_wait = focus();
        type_at_focus(QStringLiteral("\r"));
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_EQ(focus_in_wait, view_of("information"));
    EXPECT_FALSE(automation::program_ended());
    EXPECT_EQ(events_of(Event::Kind::EnterWait).size(), 1u);
}

}  // namespace
