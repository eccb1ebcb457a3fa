#pragma once
// An input file of the current directory read by one action (OPTIMAL_CONTROL.d, MATRIX_A.d): opened
// on its unit with status "unknown", so that a missing file is created empty, and closed again, the
// file kept, whichever way the action ends; every run reads the file from its first line.

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

class InputFile {
public:
    // A file that can be neither opened nor created (a read-only folder without it, a folder of
    // that name) is reported in a box that names it; is_open() is then false.
    InputFile(int32_t unit, std::string_view name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool is_open() const { return open_; }

private:
    int32_t unit_;
    bool open_ = false;
};

// One free-format read of `count` single-precision values from the unit, `stride` elements apart:
// true when the read succeeded and every value is a finite number.
bool read_finite(int32_t unit, float* first, int count, int stride = 1);

}  // namespace model
