/*
 * Collects the test-mode record in one process-wide store guarded by a single mutex. Events,
 * message boxes, started programs and file dialogs are appended only while `on()` holds. Windows
 * are entries keyed by the index that `window_opened` hands out; the per-window calls do nothing
 * for an index with no entry, such as the -1 returned when the transcript is off. Readers return
 * copies taken under the lock. `reset` empties the lists and drops closed windows, but keeps open
 * ones so that their indices stay valid.
 */
#include "platform/transcript.h"

#include <map>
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
    // Every window opened since the last reset, and those still open from before, by index (in
    // the order of opening): the record and the picture at closing.
    struct Entry {
        automation::WindowRecord record;
        QImage picture;
    };
    // An ordered map, so iteration follows the order of opening and `latest_index` can walk
    // backwards.
    std::map<int, Entry> windows;
    int next_index = 0;
};

Store& store() { return immortal<Store>(); }

// The record of an index, nullptr when gone.
Store::Entry* entry(Store& s, int index) {
    const auto it = s.windows.find(index);
    return it == s.windows.end() ? nullptr : &it->second;
}

}  // namespace

bool on() { return layer().test_mode && layer().transcript; }

void event(automation::Event::Kind kind, int32_t unit, int32_t value, std::string detail) {
    if (!on()) return;
    // Records whether the calling thread is the GUI thread.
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
    // Later calls with -1 find no entry and do nothing.
    if (!on()) return -1;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Only the most recent window of a unit shows its picture (automation::save_png, pixel): the
    // pictures of the unit's earlier windows go, with their memory.
    for (auto& [index, e] : s.windows)
        if (e.record.unit == unit) e.picture = QImage();
    // Indices are never reused: `reset` leaves `next_index` as it is.
    const int index = s.next_index++;
    Store::Entry& e = s.windows[index];
    e.record.unit = unit;
    e.record.title = title;
    return index;
}

void text(int index, automation::DrawnText text) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto* e = entry(s, index)) e->record.texts.push_back(std::move(text));
}

void shape(int index, const automation::DrawnShape& shape) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto* e = entry(s, index)) e->record.shapes.push_back(shape);
}

void console_line(int index, const std::string& line) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto* e = entry(s, index)) e->record.console_lines.push_back(line);
}

void cleared(int index, int32_t unit, int32_t area, int32_t background_rgb) {
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        auto* e = entry(s, index);
        if (!e) return;
        auto& w = e->record;
        // Only area 0 counts as a full clear, which `generation` reports; the background is taken
        // from a clear of any area.
        if (area == 0) ++w.clears;
        w.background_rgb = background_rgb;
    }
    // Called after the lock is released, because `event` takes the same non-recursive mutex.
    event(automation::Event::Kind::Cleared, unit, area);
}

void layout(int index, const win::WINDOW_LAYOUT& layout) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto* e = entry(s, index)) e->record.layout = layout;
}

void title(int index, const std::string& title) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto* e = entry(s, index)) e->record.title = title;
}

void window_closed(int index, int32_t unit, const QImage& surface) {
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        auto* e = entry(s, index);
        if (!e) return;
        e->record.open = false;
        // QImage is implicitly shared, so this keeps the surface's pixels as they are now; later
        // drawing detaches it.
        e->picture = surface;
    }
    // Outside the lock for the same reason as in `cleared`.
    event(automation::Event::Kind::WindowClosed, unit);
}

int32_t generation(int index) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    const auto* e = entry(s, index);
    // The count of full clears; 0 for an unknown index.
    return e ? e->record.clears : 0;
}

void reset() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.events.clear();
    s.boxes.clear();
    s.programs.clear();
    s.dialogs.clear();
    // Indices held by open windows stay valid: open windows are emptied, closed ones go.
    for (auto it = s.windows.begin(); it != s.windows.end();) {
        auto& w = it->second.record;
        // The clear counts, layout, title and open flag of open windows survive.
        if (!w.open) {
            it = s.windows.erase(it);
            continue;
        }
        w.texts.clear();
        w.shapes.clear();
        w.console_lines.clear();
        it->second.picture = QImage();
        ++it;
    }
}

int latest_index(int32_t unit) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Reverse order gives the highest index, the latest opening, first.
    for (auto it = s.windows.rbegin(); it != s.windows.rend(); ++it)
        if (it->second.record.unit == unit) return it->first;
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
    // Records only; the pictures come through `closed_picture`.
    for (const auto& [index, e] : s.windows) out.push_back(e.record);
    return out;
}

QImage closed_picture(int index) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    const auto* e = entry(s, index);
    // Also null for a closed window whose picture was dropped when its unit opened a newer window.
    return e ? e->picture : QImage();
}

}  // namespace platform::transcript
