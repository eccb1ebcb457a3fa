// The menu bar: items appended by the program, their states, and the dispatch of commands to the
// program's routines and to the built-in commands.

#include "platform/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>

#include "platform/commands.h"
#include "platform/core/fixed_text.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/transcript.h"

namespace platform {
namespace {

// One appended menu entry. The check mark and the enabled state live here; show_state copies them
// onto the QAction.
struct Item {
    std::string text;
    int32_t id = 0;
    bool separator = false;
    bool checked = false, grayed = false, disabled = false;
    win::MenuRoutine routine;  // empty for built-in commands
    int32_t command = win::CMD_NONE;
    QAction* action = nullptr;
};

// A title on the menu bar. Its items keep their order of appending, and item number N is
// items[N-1].
struct Menu {
    std::string text;
    int32_t id = 0;
    QMenu* menu = nullptr;
    std::vector<Item> items;
};

struct MenuBar {
    std::vector<Menu> menus;
    // Titles and items without a fixed id share this sequence in order of creation: a title and
    // then an item, neither with a fixed id, get 1101 and 1102.
    int32_t next_id = 1101;
};

MenuBar& bar() { return immortal<MenuBar>(); }

// When true and no routine is given, the command number itself becomes the id instead of one from
// next_id.
bool has_fixed_id(int32_t command) {
    switch (command) {
    case win::CMD_EXIT:
    case win::CMD_SELECT_TEXT:
    case win::CMD_SELECT_GRAPHICS:
    case win::CMD_SELECT_ALL:
    case win::CMD_COPY:
    case win::CMD_SIZE_TO_FIT:
    case win::CMD_FULL_SCREEN:
    case win::CMD_PASTE: return true;
    default: return false;
    }
}

void show_state(Item& item) {
    if (!item.action) return;
    item.action->setCheckable(item.checked);
    item.action->setChecked(item.checked);
    item.action->setEnabled(!item.grayed && !item.disabled);
}

// The flags take effect in this order, so ENABLED in the same call clears a GRAYED or DISABLED set
// just before it, and CHECKED with UNCHECKED leaves the item unchecked.
void apply_flags(Item& item, int32_t flags) {
    if (flags & win::MENU_CHECKED) item.checked = true;
    if (flags & win::MENU_UNCHECKED) item.checked = false;
    if (flags & win::MENU_GRAYED) item.grayed = true;
    if (flags & win::MENU_DISABLED) item.disabled = true;
    if (flags & win::MENU_ENABLED) item.grayed = item.disabled = false;
    show_state(item);
}

// Delivers a command by the rules of the layer. True when delivered.
bool dispatch(std::size_t menu, std::size_t index) {
    // The action's trigger and choose both arrive here by position; the bar's vectors only grow,
    // so a position keeps naming the same item.
    auto& L = layer();
    Item& item = bar().menus[menu].items[index];
    show_state(item);  // a checkable action toggles itself when triggered; the mark is ours
    const bool is_command = !item.separator && (item.routine || item.command != win::CMD_NONE);
    // A command is ignored and logged after the program's end, during a pause, while no child
    // window exists, for a separator, for an item with neither routine nor command, and while the
    // item is grayed or disabled.
    if (L.ended || L.paused || L.windows.empty() || !is_command || item.grayed || item.disabled) {
        transcript::event(automation::Event::Kind::MenuIgnored, 0, item.id);
        return false;
    }
    transcript::event(automation::Event::Kind::MenuCommand, 0, item.id, item.text);
    if (item.routine) {
        const win::MenuRoutine routine = item.routine;  // the menu may grow while it runs
        CallerScope scope(L.gui_state);
        try {
            // The routine gets 1 when the item is checked and 0 otherwise. It runs with the GUI
            // thread's state as caller, so the window it makes active is the GUI thread's.
            routine(item.checked ? 1 : 0);
        } catch (const automation::ProgramEnded&) {
            // The program ended inside the routine (test mode); it is unwound here.
        }
    } else {
        run_builtin_command(item.command);
    }
    return true;
}

bool add_item(int32_t menu, int32_t flags, std::string_view text, win::MenuRoutine routine, int32_t command) {
    const std::string label(core::c_text(text));
    return on_gui([&]() -> bool {
        auto& b = bar();
        auto* menu_bar = layer().frame->menuBar();
        const auto count = static_cast<int32_t>(b.menus.size());
        // A menu number one past the last adds a new title instead of an item: with two titles,
        // menu 3 creates the third and menu 4 fails.
        if (menu == count + 1) {
            Menu m;
            m.text = label;
            m.id = has_fixed_id(command) && !routine ? command : b.next_id++;
            m.menu = menu_bar->addMenu(QString::fromStdString(label));
            b.menus.push_back(std::move(m));
            return true;
        }
        if (menu < 1 || menu > count) return false;
        auto& m = b.menus[static_cast<std::size_t>(menu - 1)];
        Item item;
        item.text = label;
        item.separator = (flags & win::MENU_SEPARATOR) != 0;
        item.routine = std::move(routine);
        item.command = command;
        // Separators and routine items always take a new id from next_id.
        item.id = !item.routine && has_fixed_id(command) && !item.separator ? command : b.next_id++;
        item.action = item.separator ? m.menu->addSeparator() : m.menu->addAction(QString::fromStdString(label));
        const std::size_t menu_index = static_cast<std::size_t>(menu - 1), item_index = m.items.size();
        // The lambda captures positions rather than a pointer to the Item, because the vector may
        // reallocate as later items are appended.
        if (!item.separator)
            QObject::connect(item.action, &QAction::triggered, [menu_index, item_index] { dispatch(menu_index, item_index); });
        m.items.push_back(std::move(item));
        apply_flags(m.items.back(), flags);
        return true;
    });
}

}  // namespace

// Copies the model into plain values on the GUI thread; a routine is reported only as present or
// absent.
std::vector<automation::MenuTitle> menu_snapshot() {
    return on_gui([] {
        std::vector<automation::MenuTitle> out;
        for (const auto& m : bar().menus) {
            automation::MenuTitle t{m.text, m.id, {}};
            for (const auto& i : m.items) {
                automation::MenuEntry e;
                e.text = i.text;
                e.id = i.id;
                e.separator = i.separator;
                e.checked = i.checked;
                e.grayed = i.grayed;
                e.disabled = i.disabled;
                e.routine = static_cast<bool>(i.routine);
                e.command = i.command;
                t.items.push_back(e);
            }
            out.push_back(std::move(t));
        }
        return out;
    });
}

// Menu and item numbers are 1-based, and either one out of range returns false without
// dispatching. This runs on the calling thread without on_gui.
bool choose(int32_t menu, int32_t item) {
    auto& b = bar();
    if (menu < 1 || menu > static_cast<int32_t>(b.menus.size())) return false;
    const auto& m = b.menus[static_cast<std::size_t>(menu - 1)];
    if (item < 1 || item > static_cast<int32_t>(m.items.size())) return false;
    return dispatch(static_cast<std::size_t>(menu - 1), static_cast<std::size_t>(item - 1));
}

// Called when STOP_PROGRAM runs: every item bound to a program routine is grayed, while built-in
// command items stay usable.
void gray_program_items() {
    for (auto& m : bar().menus)
        for (auto& i : m.items)
            if (i.routine) {
                i.grayed = true;
                show_state(i);
            }
}

// Every built-in Size To Fit item takes `on` as its check mark.
void update_size_to_fit_mark(bool on) {
    for (auto& m : bar().menus)
        for (auto& i : m.items)
            if (!i.routine && i.command == win::CMD_SIZE_TO_FIT) {
                i.checked = on;
                show_state(i);
            }
}

}  // namespace platform

namespace win {

bool ADD_MENU_ITEM(int32_t menu, int32_t flags, std::string_view text, MenuRoutine routine) {
    // Either branch gives add_item no command; an empty routine yields an item that dispatch
    // ignores.
    if (!routine) return platform::add_item(menu, flags, text, {}, CMD_NONE);
    return platform::add_item(menu, flags, text, std::move(routine), CMD_NONE);
}

// A command with a fixed id gets its own number as the item id, unless the item is a separator.
bool ADD_MENU_ITEM(int32_t menu, int32_t flags, std::string_view text, int32_t command) {
    return platform::add_item(menu, flags, text, {}, command);
}

// Returns 1 on success and 0 for a menu or item number out of range.
int32_t SET_MENU_ITEM_STATE(int32_t menu, int32_t item, int32_t flags) {
    return platform::on_gui([&]() -> int32_t {
        auto& b = platform::bar();
        if (menu < 1 || menu > static_cast<int32_t>(b.menus.size())) return 0;
        auto& m = b.menus[static_cast<std::size_t>(menu - 1)];
        // Item 0 means the title itself: only enabling and disabling apply, check flags are
        // ignored, and the title's state is not kept in the model.
        if (item == 0) {
            if (flags & (MENU_GRAYED | MENU_DISABLED)) m.menu->menuAction()->setEnabled(false);
            if (flags & MENU_ENABLED) m.menu->menuAction()->setEnabled(true);
            return 1;
        }
        if (item < 1 || item > static_cast<int32_t>(m.items.size())) return 0;
        platform::apply_flags(m.items[static_cast<std::size_t>(item - 1)], flags);
        return 1;
    });
}

void RUN_MENU_COMMAND(int32_t command) {
    platform::on_gui([&] {
        // The status bar command runs at once inside this call. Any other command is queued on the
        // frame and runs on the GUI loop's next turn, subject to the pause, and CMD_NONE does
        // nothing.
        if (command == CMD_STATUS_BAR) {
            platform::run_builtin_command(CMD_STATUS_BAR);
        } else if (command != CMD_NONE) {
            platform::layer().frame->queue_command(command);
        }
    });
}

}  // namespace win
