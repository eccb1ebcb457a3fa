#pragma once
// The two kinds of files a unit can be connected to (used by the unit table only):
//   SequentialFile: formatted records, one text line each ("\n" ends a record; a "\r" before it is
//   dropped on reading, and so is a UTF-8 byte-order mark before the first record), read and
//   written at a current position; writing a record makes it the last record of the file, as a
//   sequential write does.
//   DirectFile: unformatted fixed-length records addressed by number, values at the start of the
//   record, no markers.
// Each owns its descriptor. Failures are returned as errno values (0 = done).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace core::detail {

class SequentialFile {
public:
    explicit SequentialFile(int fd);  // takes ownership
    SequentialFile(const SequentialFile&) = delete;
    SequentialFile& operator=(const SequentialFile&) = delete;

    // The next record, without its line end. Returns false at the end of the file (err 0) or on an
    // error (err set).
    bool read_line(std::string& line, int& err);
    int write_record(std::string_view record);
    int rewind();

private:
    enum class Mode { Idle, Reading, Writing };
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    int switch_to(Mode mode);

    std::unique_ptr<std::FILE, Closer> file_;
    Mode mode_ = Mode::Idle;
    bool cut_pending_ = true;  // the first write after a read, an open or a rewind ends the file
    bool at_start_ = true;     // the next record read is the first one of the file
};

class DirectFile {
public:
    DirectFile(int fd, std::size_t record_bytes);  // takes ownership
    ~DirectFile();
    DirectFile(const DirectFile&) = delete;
    DirectFile& operator=(const DirectFile&) = delete;

    std::size_t record_bytes() const { return record_bytes_; }
    // Writes `size` bytes at the start of record `record` (from 1); the file then holds at least
    // that whole record.
    int write(int64_t record, const void* bytes, std::size_t size);
    // Reads `size` bytes from the start of record `record`; ENODATA when the record lies beyond
    // the end of the file (never written).
    int read(int64_t record, void* bytes, std::size_t size);

private:
    // The file's size as last seen; a transfer asks the system again only when a record lies beyond
    // it, so most transfers cost one system call.
    int refresh_size();

    int fd_;
    std::size_t record_bytes_;
    off_t known_size_ = 0;
};

}  // namespace core::detail
