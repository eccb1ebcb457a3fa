#pragma once
// Unformatted direct-access records. A unit opened with access "direct" has fixed-length records of
// recl 4-byte units; a write transfers its values to the start of the record (no record markers),
// a read takes them from there. Record numbers count from 1. Values are stored in the machine's
// native (little-endian IEEE) layout.

#include <cstdint>
#include <span>

namespace core {

void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const double> values, int* iostat = nullptr);
void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const float> values, int* iostat = nullptr);
void UNIT_WRITE_RECORD(int32_t unit, int32_t record, std::span<const int32_t> values, int* iostat = nullptr);

// Reading a record that was never written (beyond the end of the file) is a failure.
void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<double> values, int* iostat = nullptr);
void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<float> values, int* iostat = nullptr);
void UNIT_READ_RECORD(int32_t unit, int32_t record, std::span<int32_t> values, int* iostat = nullptr);

}  // namespace core
