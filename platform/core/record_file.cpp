#include "platform/core/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace core::detail {

SequentialFile::SequentialFile(int fd) : file_(::fdopen(fd, "r+")) {
    if (!file_) {
        // A descriptor opened for reading only (a read-only data file) cannot be opened "r+".
        file_.reset(::fdopen(fd, "r"));
    }
    if (!file_) {
        file_.reset(::fdopen(fd, "w"));
    }
    if (!file_) ::close(fd);
}

int SequentialFile::switch_to(Mode mode) {
    if (!file_) return EBADF;
    if (mode_ != mode && mode_ != Mode::Idle) {
        // Between reading and writing the stream must be repositioned.
        if (std::fflush(file_.get()) != 0) return errno;
        if (::fseeko(file_.get(), 0, SEEK_CUR) != 0) return errno;
    }
    if (mode == Mode::Reading) cut_pending_ = true;
    mode_ = mode;
    return 0;
}

bool SequentialFile::read_line(std::string& line, int& err) {
    err = switch_to(Mode::Reading);
    if (err != 0) return false;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    errno = 0;
    const ssize_t n = ::getline(&buffer, &capacity, file_.get());
    if (n < 0) {
        err = std::ferror(file_.get()) ? (errno != 0 ? errno : EIO) : 0;
        std::clearerr(file_.get());
        std::free(buffer);
        return false;
    }
    std::size_t len = static_cast<std::size_t>(n);
    if (len > 0 && buffer[len - 1] == '\n') --len;
    if (len > 0 && buffer[len - 1] == '\r') --len;
    const char* start = buffer;
    if (at_start_ && len >= 3 && std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0) {
        start += 3;
        len -= 3;
    }
    at_start_ = false;
    line.assign(start, len);
    std::free(buffer);
    return true;
}

int SequentialFile::write_record(std::string_view record) {
    if (int err = switch_to(Mode::Writing); err != 0) return err;
    at_start_ = false;
    std::FILE* f = file_.get();
    if (std::fwrite(record.data(), 1, record.size(), f) != record.size() || std::fputc('\n', f) == EOF ||
        std::fflush(f) != 0) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(f);
        return err;
    }
    if (cut_pending_) {
        // A sequential write leaves the written record as the last one.
        const off_t end = ::ftello(f);
        if (end < 0 || ::ftruncate(::fileno(f), end) != 0) return errno;
        cut_pending_ = false;
    }
    return 0;
}

int SequentialFile::rewind() {
    if (!file_) return EBADF;
    if (std::fflush(file_.get()) != 0) return errno;
    if (::fseeko(file_.get(), 0, SEEK_SET) != 0) return errno;
    mode_ = Mode::Idle;
    cut_pending_ = true;
    at_start_ = true;
    return 0;
}

DirectFile::DirectFile(int fd, std::size_t record_bytes) : fd_(fd), record_bytes_(record_bytes) { refresh_size(); }

int DirectFile::refresh_size() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    known_size_ = st.st_size;
    return 0;
}

DirectFile::~DirectFile() {
    if (fd_ >= 0) ::close(fd_);
}

int DirectFile::write(int64_t record, const void* bytes, std::size_t size) {
    const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(record_bytes_);
    const auto* p = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, p + done, size - done, start + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    const off_t record_end = start + static_cast<off_t>(record_bytes_);
    if (known_size_ >= record_end) return 0;
    if (const int err = refresh_size(); err != 0) return err;
    if (known_size_ < record_end) {
        if (::ftruncate(fd_, record_end) != 0) return errno;
        known_size_ = record_end;
    }
    return 0;
}

int DirectFile::read(int64_t record, void* bytes, std::size_t size) {
    const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(record_bytes_);
    const off_t record_end = start + static_cast<off_t>(record_bytes_);
    if (known_size_ < record_end) {
        // Another unit on the same file may have written it meanwhile.
        if (const int err = refresh_size(); err != 0) return err;
        if (known_size_ < record_end) return ENODATA;
    }
    auto* p = static_cast<char*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, p + done, size - done, start + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENODATA;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace core::detail
