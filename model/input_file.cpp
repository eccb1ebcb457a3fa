/*
 * Opens an input file on a unit for the length of one action and closes it, keeping the file, when
 * the object goes; read_finite does one list read into strided floats and rejects a failed read or
 * any non-finite value.
 */
#include "model/input_file.h"

#include <cmath>
#include <cstddef>

#include "model/notices.h"
#include "platform/core/list_read.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"

namespace model {

InputFile::InputFile(int32_t unit, std::string_view name) : unit_(unit) {
    int status = 0;
    core::UNIT_OPEN(unit, name, "unknown", "", "", 0, &status);
    // open_ records the outcome so the destructor closes only a unit this object opened.
    open_ = status == 0;
    if (open_) return;
    const std::string file(name);
    show_box(" Το αρχείο " + file + " δεν μπορεί ούτε να ανοιχτεί ούτε να δημιουργηθεί στον τρέχοντα φάκελο. ",
             " Πρόσεξε ! Λάθος στο άνοιγμα του αρχείου " + file + " ", win::MSG_WARNING);
}

InputFile::~InputFile() {
    if (!open_) return;
    int status = 0;
    core::UNIT_CLOSE(unit_, "keep", &status);
}

bool read_finite(int32_t unit, float* first, int count, int stride) {
    core::ReadList list;
    list.add_range(first, count, stride);
    int status = 0;
    core::UNIT_READ_LIST(unit, list, &status);
    if (status != core::IOSTAT_OK) return false;
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(first[static_cast<std::ptrdiff_t>(k) * stride])) return false;
    return true;
}

}  // namespace model
