/*
 * Routes console records through one shared Console, whose mutex guards an optional sink and a
 * list of records. console_write keeps a record in the list while no sink is set; otherwise it
 * copies the sink under the lock and calls it outside the lock.
 */
#include "platform/core/console.h"

#include <mutex>

namespace core {

namespace {

struct Console {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
    std::vector<std::string> kept;
};

Console& console() {
    static Console c;
    return c;
}

}  // namespace

bool is_console_unit(int unit) { return unit == 0 || unit == 5 || unit == 6; }

void set_console_sink(std::function<void(std::string_view record)> sink) {
    std::lock_guard lock(console().mutex);
    console().sink = std::move(sink);
}

std::vector<std::string> console_records() {
    std::lock_guard lock(console().mutex);
    return console().kept;
}

void clear_console_records() {
    std::lock_guard lock(console().mutex);
    console().kept.clear();
}

void console_write(std::string_view record) {
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(console().mutex);
        if (!console().sink) {
            console().kept.emplace_back(record);
            return;
        }
        // Because the sink is copied, replacing it concurrently does not disturb a call already in
        // progress.
        sink = console().sink;
    }
    // Called without the lock: the sink may hand the record to another thread and wait.
    sink(record);
}

}  // namespace core
