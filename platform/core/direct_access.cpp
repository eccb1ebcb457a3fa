/*
 * Six overloads of UNIT_WRITE_RECORD and UNIT_READ_RECORD, for double, float and int32_t spans,
 * forward to two templates. These pass the span's raw bytes and byte size to detail::write_direct
 * or detail::read_direct, then hand the outcome to detail::finish with the routine name and unit.
 */
#include "platform/core/direct_access.h"

#include "platform/core/unit_io.h"

namespace core {

namespace {

template <typename T>
void write_record(int32_t unit, int32_t record, std::span<const T> values, int* iostat) {
    // values.size_bytes() gives, for example, 24 bytes for three doubles. Only the write also
    // tells write_direct whether the caller supplied iostat.
    detail::finish(detail::write_direct(unit, record, values.data(), values.size_bytes(), iostat != nullptr), iostat,
                   "UNIT_WRITE_RECORD", unit);
}

template <typename T>
void read_record(int32_t unit, int32_t record, std::span<T> values, int* iostat) {
    detail::finish(detail::read_direct(unit, record, values.data(), values.size_bytes()), iostat, "UNIT_READ_RECORD", unit);
}

}  // namespace

void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const double> values, int* iostat) {
    write_record(unit, record, values, iostat);
}
void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const float> values, int* iostat) {
    write_record(unit, record, values, iostat);
}
void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const int32_t> values, int* iostat) {
    write_record(unit, record, values, iostat);
}

void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<double> values, int* iostat) {
    read_record(unit, record, values, iostat);
}
void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<float> values, int* iostat) {
    read_record(unit, record, values, iostat);
}
void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<int32_t> values, int* iostat) {
    read_record(unit, record, values, iostat);
}

}  // namespace core
