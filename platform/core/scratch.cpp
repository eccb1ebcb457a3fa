/*
 * Gives out paths inside a single scratch folder, made on first use under TMPDIR or /tmp with
 * mkdtemp and removed, contents included, at exit or on request. The folder's path and whether the
 * exit hook is registered live in a mutex-guarded static. After remove_scratch_folder, the next
 * scratch_path makes a fresh folder.
 */
#include "platform/core/scratch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/core/program_end.h"

namespace core {

namespace {

struct ScratchFolder {
    std::mutex mutex;
    std::string path;  // empty until first use and after removal
    bool removal_registered = false;
};

ScratchFolder& scratch() {
    static ScratchFolder s;
    return s;
}

void remove_at_exit() { remove_scratch_folder(); }

// Makes the private folder (mode 0700, a fresh name nobody else can have taken). Under the lock.
bool make_folder(std::string& path, std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is tried first when it is set and not empty, then /tmp. error keeps only the last
    // failure.
    for (std::string base : {std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp"), std::string("/tmp")}) {
        std::string pattern = base + "/drovena-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in place, so pattern must be a writable copy.
        if (char* made = ::mkdtemp(pattern.data()); made != nullptr) {
            path = made;
            return true;
        }
        error = "cannot make the scratch folder under " + base + ": " + std::strerror(errno);
    }
    return false;
}

}  // namespace

std::string scratch_path(std::string_view name) {
    auto& s = scratch();
    std::string error;
    {
        std::lock_guard lock(s.mutex);
        if (s.path.empty() && make_folder(s.path, error) && !s.removal_registered) {
            // The exit hook is registered at most once, even when the folder is remade. If atexit
            // fails, the next first use tries again.
            s.removal_registered = std::atexit(remove_at_exit) == 0;
        }
        if (!s.path.empty()) return s.path + "/" + std::string(name);
    }
    // Reached only when both attempts failed. report_io_failure does not return.
    report_io_failure(error);
}

void remove_scratch_folder() {
    auto& s = scratch();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) return;
    std::error_code ec;
    // Errors go into ec and are not reported, and the path is cleared either way.
    std::filesystem::remove_all(s.path, ec);
    s.path.clear();
}

}  // namespace core
