#include "shell/menu_bar.h"

#include "platform/core/window_ops.h"

namespace shell {

bool INITIALSETTINGS() {
    using namespace win;
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Αρχείο", CMD_NONE);
    return ADD_MENU_ITEM(1, MENU_ENABLED, "&Eξοδος", CMD_EXIT);
}

}  // namespace shell
