/*
 * Keeps two replaceable end-of-program callbacks in a function-local static guarded by a mutex.
 * STOP_PROGRAM and report_io_failure call the matching callback first, then close every unit and
 * exit.
 */
#include "platform/core/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/units.h"

namespace core {

namespace {

struct Handlers {
    std::mutex mutex;
    std::function<void()> stop;
    std::function<void(const std::string&)> io_failure;
};

Handlers& handlers() {
    static Handlers h;
    return h;
}

}  // namespace

void STOP_PROGRAM() {
    std::function<void()> stop;
    {
        std::lock_guard lock(handlers().mutex);
        // The handler is copied out under the lock and called after the lock is released. A
        // handler that calls set_stop_handler therefore does not block on the non-recursive mutex.
        stop = handlers().stop;
    }
    if (stop) stop();
    // Without a window layer (or if its handler came back): close the units and end.
    close_all_units();
    std::exit(0);
}

void report_io_failure(const std::string& message) {
    std::function<void(const std::string&)> report;
    {
        std::lock_guard lock(handlers().mutex);
        report = handlers().io_failure;
    }
    if (report) report(message);
    // Printed only when there is no handler or the handler returned.
    std::fprintf(stderr, "drovena: %s\n", message.c_str());
    close_all_units();
    std::exit(EXIT_FAILURE);
}

void set_stop_handler(std::function<void()> handler) {
    std::lock_guard lock(handlers().mutex);
    handlers().stop = std::move(handler);
}

void set_io_failure_handler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(handlers().mutex);
    handlers().io_failure = std::move(handler);
}

}  // namespace core
