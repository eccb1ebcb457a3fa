#pragma once
// Plumbing shared by the record operations (list reads, formatted writes, direct-access records):
// routing a record operation to the file, window or console a unit stands for, and finishing it
// with an I/O status or a reported failure. Not for use outside platform/core.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/list_read.h"

namespace core::detail {

// Outcome of one record operation: status 0 done, IOSTAT_END (-1) end of file, positive a failure;
// the message names the error for the failure report.
struct IoResult {
    int status = 0;
    std::string message;
    // Records buffered by an earlier transfer that asked for no I/O status could not be written
    // back (a full disk): reported on their own, as such a transfer's failure is.
    std::string writeback_failure;
};

IoResult io_error(std::string message);

// Stores the status in *iostat; without an I/O status a failure (or an end of file) is reported
// through report_io_failure(), which ends the program. A write-back failure is always reported that
// way. Returns the status.
int finish(const IoResult& result, int* iostat, const char* operation, int32_t unit);

// Writes formatted records to a unit: a connected sequential file, a window (its write handler),
// a console unit (0, 5, 6) without a file of its own, or - for any other free unit - the file
// "fort.<unit>", connected on the spot.
IoResult write_records(int32_t unit, std::span<const std::string> records);

// Runs `read` on the records of a formatted sequential unit, under the unit table's lock. A free
// console unit reads as an empty file; another free unit is connected to "fort.<unit>".
IoResult read_records(int32_t unit, const std::function<int(LineSource&)>& read);

// Direct-access transfers at the start of record `record` (from 1). Records are buffered; a write
// `through` (one that asks for an I/O status) reaches the file at once.
IoResult write_direct(int32_t unit, int32_t record, const void* bytes, std::size_t size, bool through);
IoResult read_direct(int32_t unit, int32_t record, void* bytes, std::size_t size);

}  // namespace core::detail
