#pragma once
// The menu bar's model, for the automation hook. Internal to `platform`.

#include <cstdint>
#include <vector>

#include "platform/automation.h"

namespace platform {

std::vector<automation::MenuTitle> menu_snapshot();
// Chooses an item as the user would; true when the command was delivered.
bool choose(int32_t menu, int32_t item);

}  // namespace platform
