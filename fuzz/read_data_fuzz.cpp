// Arbitrary bytes as a model file: opened on DATA_UNIT as the file dialog leaves it, read with
// READ_DATA, shown with SHOWDATA (a file of counts twice, so that it also takes the rates path
// alone; a file of rates would only repeat its first showing) and read once more. The automation
// hook answers every box and table page; STOP_PROGRAM unwinds.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_program.h"
#include "model/initial_data.h"
#include "model/reader.h"
#include "platform/automation.h"
#include "platform/core/units.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace {

std::string model_file;
int model_fd = -1;  // kept open for writing: each input replaces the file's content

// The input as the file's whole content.
void write_file(const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(model_fd, bytes + done, size - done, static_cast<off_t>(done));
        if (n <= 0) __builtin_trap();
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(model_fd, static_cast<off_t>(size)) != 0) __builtin_trap();
}

void run_once(const char* bytes, std::size_t size) {
    state::reset_flags();
    state::reset_model();
    state::reset_table_request();
    state::DATA_UNIT = 8;
    automation::reset();
    write_file(bytes, size);
    int status = 0;
    core::UNIT_OPEN(state::DATA_UNIT, model_file, "old", "", "", 0, &status);
    if (status != 0) __builtin_trap();
    state::FILE_OPEN = true;
    fuzz::run_routines([] {
        model::READ_DATA(0);
        model::SHOWDATA(0);
        if (!state::GIVEN_AS_RATES) model::SHOWDATA(0);
        model::READ_DATA(0);
    });
    core::UNIT_CLOSE(state::DATA_UNIT);
    automation::reset();  // what the input left in the transcript goes with it
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    model_file = (fuzz::start_program(false) / "model.d").string();
    model_fd = ::open(model_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (model_fd < 0) __builtin_trap();
    // Fonts and caches are made once here, not inside the first input.
    const char warm[] = "2 3\n70 20\n0 80\n10 20\n5 6\n1 1 0\n";
    run_once(warm, sizeof warm - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    run_once(reinterpret_cast<const char*>(data), size);
    return 0;
}
