// Arbitrary bytes as OPTIMAL_CONTROL.d in the current directory (a temporary folder), run through
// OPTIMAL_CONTROL on the sample model shares_example.d, read and shown once at the start (the model
// the sample OPTIMAL_CONTROL.d is written for). The automation hook answers every box and table
// page; STOP_PROGRAM unwinds. After every input the input file and the scratch files must be closed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/fuzz_program.h"
#include "model/controller.h"
#include "model/initial_data.h"
#include "model/optimal_control.h"
#include "model/reader.h"
#include "platform/automation.h"
#include "platform/core/units.h"
#include "state/flags.h"

namespace {

void load_sample_model() {
    state::DATA_UNIT = 8;
    int status = 0;
    core::UNIT_OPEN(state::DATA_UNIT, DROVENA_EXAMPLE_DIR "/shares_example.d", "old", "", "", 0, &status);
    if (status != 0) std::abort();
    state::FILE_OPEN = true;
    model::READ_DATA(0);
    model::SHOWDATA(0);
    if (!state::INITIAL_DATA_SHOWN) std::abort();
}

void run_once(const char* bytes, std::size_t size) {
    automation::reset();
    std::ofstream("OPTIMAL_CONTROL.d", std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
    fuzz::run_routines([] { model::OPTIMAL_CONTROL(0); });
    for (int32_t unit : {model::OPTIMAL_CONTROL_UNIT, model::FEEDBACK_UNIT, model::G_VECTOR_UNIT})
        if (core::unit_is_file(unit)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_program(true);
    load_sample_model();
    // Fonts and caches are made once here, not inside the first input.
    const char warm[] = "1\n104 82 42 24 12 4\n1 1 1 0.1 0.1 0.1\n";
    run_once(warm, sizeof warm - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    run_once(reinterpret_cast<const char*>(data), size);
    return 0;
}
