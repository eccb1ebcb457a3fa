#pragma once
// Internal: the start of the layer, shared by the program and the automation hook.

#include <functional>

namespace platform {

void start_layer(int& argc, char** argv, const std::function<bool()>& initial_settings,
                 const std::function<void()>& main_program, bool test_mode);

}  // namespace platform
