/*
 * Shows a confirmation box and, when it returns 1, queues the Exit command.
 */
#include "display/user_exit.h"

#include "platform/core/window_ops.h"

namespace display {

void USEREXIT() {
    if (win::SHOW_MESSAGE("Πάτησε το ΟΚ για τερματισμό", "Tερματισμός προγράμματος", win::MSG_PLAIN) == 1)
        win::RUN_MENU_COMMAND(win::CMD_EXIT);
}

}  // namespace display
