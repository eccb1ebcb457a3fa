#include "platform/transcript.h"

#include <mutex>

#include "platform/layer.h"

namespace platform::transcript {
namespace {

struct Store {
    std::mutex mutex;
    std::vector<automation::Event> events;
    std::vector<automation::BoxRecord> boxes;
    std::vector<std::string> programs;
    std::vector<automation::FileDialogRecord> dialogs;
    std::vector<automation::WindowRecord> windows;
    std::vector<QImage> pictures;  // parallel to windows: the picture at closing
};

Store& store() { return immortal<Store>(); }

bool valid(const Store& s, int index) { return index >= 0 && index < static_cast<int>(s.windows.size()); }

}  // namespace

bool on() { return layer().test_mode; }

void event(automation::Event::Kind kind, int32_t unit, int32_t value, std::string detail) {
    if (!on()) return;
    automation::Event e{kind, unit, value, std::move(detail), caller().gui};
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.events.push_back(std::move(e));
}

void box(const automation::BoxRecord& record) {
    if (!on()) return;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.boxes.push_back(record);
}

void program_started(const std::string& command_line) {
    if (!on()) return;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.programs.push_back(command_line);
}

void file_dialog(const automation::FileDialogRecord& record) {
    if (!on()) return;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.dialogs.push_back(record);
}

int window_opened(int32_t unit, const std::string& title) {
    if (!on()) return -1;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Only the most recent window of a unit shows its picture (automation::save_png, pixel): the
    // pictures of the unit's earlier windows go, with their memory.
    for (std::size_t i = 0; i < s.windows.size(); ++i)
        if (s.windows[i].unit == unit) s.pictures[i] = QImage();
    automation::WindowRecord r;
    r.unit = unit;
    r.title = title;
    s.windows.push_back(std::move(r));
    s.pictures.emplace_back();
    return static_cast<int>(s.windows.size()) - 1;
}

void text(int index, const automation::DrawnText& text) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (valid(s, index)) s.windows[index].texts.push_back(text);
}

void shape(int index, const automation::DrawnShape& shape) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (valid(s, index)) s.windows[index].shapes.push_back(shape);
}

void console_line(int index, const std::string& line) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (valid(s, index)) s.windows[index].console_lines.push_back(line);
}

void cleared(int index, int32_t unit, int32_t area, int32_t background_rgb) {
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        if (!valid(s, index)) return;
        auto& w = s.windows[index];
        if (area == 0) ++w.clears;
        w.background_rgb = background_rgb;
    }
    event(automation::Event::Kind::Cleared, unit, area);
}

void layout(int index, const win::WINDOW_LAYOUT& layout) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (valid(s, index)) s.windows[index].layout = layout;
}

void title(int index, const std::string& title) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (valid(s, index)) s.windows[index].title = title;
}

void window_closed(int index, int32_t unit, const QImage& surface) {
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        if (!valid(s, index)) return;
        s.windows[index].open = false;
        s.pictures[index] = surface;
    }
    event(automation::Event::Kind::WindowClosed, unit);
}

int32_t generation(int index) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return valid(s, index) ? s.windows[index].clears : 0;
}

void reset() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.events.clear();
    s.boxes.clear();
    s.programs.clear();
    s.dialogs.clear();
    // Indices held by open windows stay valid: open windows are emptied, closed ones hidden.
    for (std::size_t i = 0; i < s.windows.size(); ++i) {
        auto& w = s.windows[i];
        w.texts.clear();
        w.shapes.clear();
        w.console_lines.clear();
        if (!w.open) w.unit = -1;
        s.pictures[i] = QImage();
    }
}

int latest_index(int32_t unit) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    for (int i = static_cast<int>(s.windows.size()) - 1; i >= 0; --i)
        if (s.windows[i].unit == unit) return i;
    return -1;
}

std::vector<automation::Event> events() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.events;
}

std::vector<automation::BoxRecord> boxes() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.boxes;
}

std::vector<std::string> started_programs() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.programs;
}

std::vector<automation::FileDialogRecord> file_dialogs() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.dialogs;
}

std::vector<automation::WindowRecord> windows() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<automation::WindowRecord> out;
    for (const auto& w : s.windows)
        if (w.unit != -1) out.push_back(w);
    return out;
}

QImage closed_picture(int index) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return valid(s, index) ? s.pictures[index] : QImage();
}

}  // namespace platform::transcript
