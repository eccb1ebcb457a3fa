// Message boxes: modal for the whole program, one OK button (the Yes/No box of STOP_PROGRAM aside).

#include "platform/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/transcript.h"

namespace platform {
namespace {

QMessageBox::Icon icon_of(int32_t style) {
    switch (style & 0xf0) {
    case win::MSG_STOP: return QMessageBox::Critical;
    case win::MSG_WARNING: return QMessageBox::Warning;
    case win::MSG_INFO: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Test mode: the answer of a box, after the user's next action.
int32_t test_answer(const std::string& text, const std::string& caption, int32_t style, int32_t automatic) {
    auto& L = layer();
    transcript::event(automation::Event::Kind::Box, 0, style, caption);
    perform_user_action();
    int32_t result = automatic;
    if (!L.box_answers.empty()) {
        result = L.box_answers.front();
        L.box_answers.pop_front();
    } else if (!L.auto_answers) {
        transcript::box({text, caption, style, 0});
        starve("a message box");
    }
    transcript::box({text, caption, style, result});
    return result;
}

int32_t run_box(const std::string& text, const std::string& caption, int32_t style, bool yes_no) {
    const auto box = message_box(text, caption, style, yes_no);
    const int button = box->exec();
    if (yes_no) return button == QMessageBox::Yes ? kYes : kNo;
    return 1;
}

}  // namespace

std::unique_ptr<QMessageBox> message_box(const std::string& text, const std::string& caption, int32_t style,
                                         bool yes_no) {
    auto box = std::make_unique<QMessageBox>(icon_of(style), QString::fromStdString(caption),
                                             QString::fromStdString(text),
                                             yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                                             layer().frame);
    box->setWindowModality(Qt::ApplicationModal);
    if (yes_no) box->setDefaultButton(QMessageBox::No);
    // The box is as wide as its caption and the title bar's buttons need: the box sizes itself to its
    // text and its layout, so a strut across the layout carries the caption's width.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int width = QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle()) + kTitleButtons;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

int32_t ask_yes_no(const std::string& text, const std::string& caption) {
    return on_gui([&]() -> int32_t {
        if (layer().test_mode) return test_answer(text, caption, win::MSG_WARNING | 4, kNo);
        return run_box(text, caption, win::MSG_WARNING, true);
    });
}

}  // namespace platform

namespace win {

int32_t SHOW_MESSAGE(std::string_view text, std::string_view caption, int32_t style) {
    const std::string body(core::c_text(text)), title(core::c_text(caption));
    return platform::on_gui([&]() -> int32_t {
        platform::throw_if_ended();
        if (platform::layer().test_mode) return platform::test_answer(body, title, style, 1);
        return platform::run_box(body, title, style, false);
    });
}

}  // namespace win
