/*
 * Starts the layer once per process with a one-menu bar whose item 1.1 calls a routine that a test
 * can replace at any time. The other helpers choose that item, open sized windows and pick out
 * recorded events.
 */
#include "tests/platform/test_layer.h"

#include "platform/automation.h"
#include "platform/core/window_ops.h"

namespace testing_layer {
namespace {

// A function-local static, so the menu callback and set_routine share one slot.
std::function<void(int32_t)>& routine() {
    static std::function<void(int32_t)> r;
    return r;
}

// Guards the layer's own start, which throws std::logic_error on a second call.
bool started = false;

}  // namespace

void start() {
    if (started) return;
    started = true;
    automation::start({[] {
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Test", win::CMD_NONE);
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Run", [](int32_t checked) {
                               // The routine is looked up at each choice, so one set after start
                               // is the one called; an empty one does nothing.
                               if (routine()) routine()(checked);
                           });
                           win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Exit", win::CMD_EXIT);
                           return win::ADD_MENU_ITEM(1, win::MENU_ENABLED, "&Fit", win::CMD_SIZE_TO_FIT);
                       },
                       {}});
}

void set_routine(std::function<void(int32_t)> r) { routine() = std::move(r); }

bool run_routine() { return automation::choose_menu(1, 1); }

void open_window(int32_t unit, int width, int height, const std::string& title) {
    win::OPEN_WINDOW_UNIT(unit, title);
    win::WINDOW_LAYOUT layout;
    layout.width = static_cast<int16_t>(width);
    layout.height = static_cast<int16_t>(height);
    win::SET_WINDOW_LAYOUT(layout);
}

std::vector<automation::Event> events_of(automation::Event::Kind kind) {
    std::vector<automation::Event> out;
    for (const auto& e : automation::events())
        if (e.kind == kind) out.push_back(e);
    return out;
}

}  // namespace testing_layer
