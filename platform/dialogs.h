#pragma once
// Modal dialogs from templates: what the automation hook needs of them. Internal to `platform`; the
// operations themselves are declared in platform/core/window_ops.h.

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation.h"

namespace platform {

// The templates built into the program from resources/dialogs/<id>.dlg: (id, text).
const std::vector<std::pair<int32_t, std::string_view>>& built_in_dialog_templates();

namespace dialogs {

void queue_steps(std::vector<automation::DialogStep> steps);
void override_template(int32_t id, std::optional<std::string> text);
std::vector<automation::DialogRecord> records();
QImage picture(std::size_t index);
// Clears the queued steps and the records (automation::reset).
void reset();

}  // namespace dialogs
}  // namespace platform
