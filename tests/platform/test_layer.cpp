#include "tests/platform/test_layer.h"

#include "platform/automation.h"
#include "platform/core/window_ops.h"

namespace testing_layer {
namespace {

std::function<void(int32_t)>& routine() {
    static std::function<void(int32_t)> r;
    return r;
}

bool started = false;

}  // namespace

void start() {
    if (started) return;
    started = true;
    automation::start({[] {
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Test", win::CMD_NONE);
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Run", [](int32_t checked) {
                               if (routine()) routine()(checked);
                           });
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Exit", win::CMD_EXIT);
                           return win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Fit", win::CMD_SIZE_TO_FIT);
                       },
                       {}});
}

void set_routine(std::function<void(int32_t)> r) { routine() = std::move(r); }

bool run_routine() { return automation::choose_menu(1, 1); }

void open_window(int32_t unit, int width, int height) {
    win::OPEN_WINDOW_UNIT(unit, "test window");
    win::WINDOW_LAYOUT layout;
    layout.width = static_cast<int16_t>(width);
    layout.height = static_cast<int16_t>(height);
    win::SET_WINDOW_LAYOUT(layout);
}

}  // namespace testing_layer
