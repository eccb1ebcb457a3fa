// The dialog template reader on arbitrary text: a text it accepts must hold what the dialog layer
// relies on (ids unique, sizes within range, texts valid), and its controls must convert to pixels
// and sort without fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reading = platform::read_dialog_template(text);
    if (!reading.dialog) {
        if (reading.error.empty()) std::abort();
        return 0;
    }
    const auto& d = *reading.dialog;
    if (d.id < 1 || d.width < 1 || d.height < 1 || d.font_points < 1 || d.font_face.empty()) std::abort();
    std::set<int32_t> ids;
    std::vector<std::string> texts;
    const platform::BaseUnits base{40, 80};
    for (const auto& c : d.controls) {
        if (c.id != platform::NO_CONTROL_ID && !ids.insert(c.id).second) std::abort();
        if (platform::horizontal_pixels(c.x + c.width, base) < 0 || platform::vertical_pixels(c.y + c.height, base) < 0)
            std::abort();
        texts.push_back(c.text);
    }
    if (platform::sorted_order(texts).size() != texts.size()) std::abort();
    return 0;
}
