/*
 * Implements the two file kinds a unit can be connected to, each over its own descriptor.
 * SequentialFile wraps a stdio stream and tracks whether it is reading or writing, so that it can
 * reposition between the two and cut the file after a write. DirectFile reads and writes records
 * at fixed offsets through a RecordCache. The cache records, for each slot, how many leading bytes
 * are known and how many are dirty. write fills slots, read serves from them or loads from the
 * file, and eviction, write_back and set_shared return dirty starts to the file through
 * write_slot. known_size_ and written_end_ let most existence checks skip fstat.
 */
#include "platform/core/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace core::detail {

// Tries "r+", then "r", then "w". If none accepts the descriptor, it is closed here and file_
// stays null, which later calls report as EBADF.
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
    // The flush and seek are needed only when switching between Reading and Writing. From Idle
    // (after open or rewind) either direction starts directly.
    if (mode_ != mode && mode_ != Mode::Idle) {
        // Between reading and writing the stream must be repositioned.
        if (std::fflush(file_.get()) != 0) return errno;
        if (::fseeko(file_.get(), 0, SEEK_CUR) != 0) return errno;
    }
    // Every read arms the cut again, so the next write after it truncates the file behind the
    // record written.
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
        // getline returns -1 both at end of file and on an error, and ferror tells the two apart.
        // The flags are cleared so the stream can be used again.
        err = std::ferror(file_.get()) ? (errno != 0 ? errno : EIO) : 0;
        std::clearerr(file_.get());
        std::free(buffer);
        return false;
    }
    std::size_t len = static_cast<std::size_t>(n);
    // The newline is removed first and then the carriage return, so "\r\n" loses both. A trailing
    // "\r" on an unterminated last line is dropped as well.
    if (len > 0 && buffer[len - 1] == '\n') --len;
    if (len > 0 && buffer[len - 1] == '\r') --len;
    const char* start = buffer;
    // The mark is looked for only in the first record read since open or rewind.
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
    // Once a write has happened, the next record read is not treated as the first one, so no mark
    // is stripped from it.
    at_start_ = false;
    std::FILE* f = file_.get();
    // Each record is flushed at once so that ftello below reports the real end and write failures
    // show up in this call.
    if (std::fwrite(record.data(), 1, record.size(), f) != record.size() || std::fputc('\n', f) == EOF ||
        std::fflush(f) != 0) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(f);
        return err;
    }
    if (cut_pending_) {
        // A sequential write leaves the written record as the last one.
        const off_t end = ::ftello(f);
        // Truncating at the current position removes every older record after the one just
        // written. cut_pending_ then stays false, so further writes in the same run only append.
        if (end < 0 || ::ftruncate(::fileno(f), end) != 0) return errno;
        cut_pending_ = false;
    }
    return 0;
}

int SequentialFile::rewind() {
    if (!file_) return EBADF;
    if (std::fflush(file_.get()) != 0) return errno;
    if (::fseeko(file_.get(), 0, SEEK_SET) != 0) return errno;
    // Idle means the next transfer needs no repositioning. Both the cut and the mark check are
    // armed again.
    mode_ = Mode::Idle;
    cut_pending_ = true;
    at_start_ = true;
    return 0;
}

// ---- The record buffer of a direct-access unit ---------------------------------------------------

namespace {
constexpr int64_t kIndexedRecords = int64_t{1} << 16;  // records numbered up to this use the flat index
}

// Records up to 256 bytes are kept whole in the head. Larger records put about a quarter, rounded
// up to a multiple of 64, in the head. For example, a 1000-byte record gives (250 + 63) / 64 * 64
// = 256 head bytes and 744 tail bytes. capacity_ is 0, which disables the cache, when record_bytes
// is 0 or larger than kBufferBytes.
DirectFile::RecordCache::RecordCache(std::size_t record_bytes)
    : record_bytes_(record_bytes),
      head_bytes_(record_bytes <= 256 ? record_bytes : std::min(record_bytes, (record_bytes / 4 + 63) / 64 * 64)),
      capacity_(record_bytes > 0 ? kBufferBytes / record_bytes : 0) {}

void DirectFile::RecordCache::copy_out(int32_t s, void* to, std::size_t size) const {
    auto* p = static_cast<char*>(to);
    const std::size_t first = std::min(size, head_bytes_);
    std::memcpy(p, head(s), first);
    if (size > first) std::memcpy(p + first, tail(s), size - first);
}

// The range [offset, offset + size) is split at head_bytes_. For example, with a 256-byte head,
// offset 200 and size 100, 56 bytes go to the head and 44 go to the start of the tail.
void DirectFile::RecordCache::copy_in(int32_t s, std::size_t offset, const void* from, std::size_t size) {
    const auto* p = static_cast<const char*>(from);
    const std::size_t end = offset + size;
    if (offset < head_bytes_) {
        const std::size_t n = std::min(end, head_bytes_) - offset;
        std::memcpy(head(s) + offset, p, n);
        p += n;
        offset += n;
    }
    if (end > offset) std::memcpy(tail(s) + (offset - head_bytes_), p, end - offset);
}


void DirectFile::RecordCache::set_slot(int64_t record, int32_t slot) {
    // Low record numbers (counted from 1) use index_, which grows on demand and stores slot + 1,
    // so slot -1 is stored as 0, meaning not held. Higher numbers use far_index_, where -1 removes
    // the entry.
    if (record <= kIndexedRecords) {
        const auto i = static_cast<std::size_t>(record - 1);
        if (i >= index_.size()) index_.resize(i + 1, 0);
        index_[i] = slot + 1;
    } else if (slot < 0) {
        far_index_.erase(record);
    } else {
        far_index_[record] = slot;
    }
}

template <class Evict>
int32_t DirectFile::RecordCache::insert(int64_t record, Evict&& evict) {
    int32_t s;
    // Slots freed by erase are reused before the arrays grow.
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else if (slots_.size() < capacity_) {
        // Reserving full capacity once means resizing slot by slot never reallocates heads_ and
        // tails_.
        if (slots_.empty()) {
            heads_.reserve(capacity_ * head_bytes_);
            tails_.reserve(capacity_ * (record_bytes_ - head_bytes_));
        }
        s = static_cast<int32_t>(slots_.size());
        slots_.emplace_back();
        heads_.resize(heads_.size() + head_bytes_);
        tails_.resize(tails_.size() + (record_bytes_ - head_bytes_));
    } else {
        // The clock: records used since the hand last passed get another round.
        while (slots_[hand_].used) {
            slots_[hand_].used = false;
            hand_ = (hand_ + 1) % slots_.size();
        }
        s = static_cast<int32_t>(hand_);
        hand_ = (hand_ + 1) % slots_.size();
        Slot& old = slots_[static_cast<std::size_t>(s)];
        // evict returns nothing, so the caller keeps its own failure (load stores it in
        // evict_failure_).
        if (old.dirty > 0) evict(old.record, s);
        set_slot(old.record, -1);
    }
    Slot& slot = slots_[static_cast<std::size_t>(s)];
    slot.record = record;
    slot.used = true;
    // The new record starts with nothing known or dirty, until the caller fills it.
    slot.known = 0;
    slot.dirty = 0;
    set_slot(record, s);
    return s;
}

void DirectFile::RecordCache::erase(int32_t s) {
    Slot& slot = slots_[static_cast<std::size_t>(s)];
    set_slot(slot.record, -1);
    // Slot{} sets record back to 0, the free mark. The slot waits on free_ for insert, and nothing
    // is written back.
    slot = Slot{};
    free_.push_back(s);
}

template <class F>
int DirectFile::RecordCache::for_each_dirty(F&& f) {
    // In the order of the records, so that the file grows once and in order.
    std::vector<std::pair<int64_t, int32_t>> dirty;
    for (std::size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s].dirty > 0) dirty.emplace_back(slots_[s].record, static_cast<int32_t>(s));
    std::sort(dirty.begin(), dirty.end());
    for (const auto& [record, s] : dirty) {
        // Stops at the first failure. That record and every later one keep their dirty counts, so
        // a later call tries them again.
        if (const int err = f(record, s); err != 0) return err;
        slots_[static_cast<std::size_t>(s)].dirty = 0;
    }
    return 0;
}

void DirectFile::RecordCache::clear() {
    slots_.clear();
    free_.clear();
    hand_ = 0;
    heads_.clear();
    // The memory is released as well, and dirty data is dropped without being written.
    heads_.shrink_to_fit();
    tails_.clear();
    tails_.shrink_to_fit();
    index_.clear();
    far_index_.clear();
}

// ---- DirectFile -----------------------------------------------------------------------------------

DirectFile::DirectFile(int fd, std::size_t record_bytes) : fd_(fd), record_bytes_(record_bytes), cache_(record_bytes) {
    // If fstat fails, known_size_ stays 0. written_end_ starts at the file's size, so records
    // already in the file count as present.
    refresh_size();
    written_end_ = known_size_;
}

int DirectFile::refresh_size() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    known_size_ = st.st_size;
    return 0;
}

DirectFile::~DirectFile() {
    if (fd_ >= 0) ::close(fd_);
}

int DirectFile::write_through(int64_t record, const void* bytes, std::size_t size) {
    // Records are numbered from 1, so record n starts at (n - 1) * record_bytes_. Short writes and
    // EINTR are retried.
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
    // When the record ends within the known size, the file already holds it. For example, with
    // 100-byte records, writing 8 bytes to record 3 of an empty file extends the file to 300
    // bytes, and the rest reads as zeros.
    if (known_size_ >= record_end) return 0;
    // The cached size may be out of date, so the system is asked before the file is extended.
    if (const int err = refresh_size(); err != 0) return err;
    if (known_size_ < record_end) {
        if (::ftruncate(fd_, record_end) != 0) return errno;
        known_size_ = record_end;
    }
    return 0;
}

// The start that was written since the record was read or written back goes to the file (the rest of
// the record is there already, or, past the file's end, reads as zeros once the file holds the
// record).
int DirectFile::write_slot(int64_t record, int32_t s) {
    const std::size_t size = cache_.dirty(s);
    // staging_ is reused, so it stops allocating once it has reached the largest size needed.
    staging_.resize(size);
    cache_.copy_out(s, staging_.data(), size);
    return write_through(record, staging_.data(), size);
}

int DirectFile::know(int64_t record, int32_t s, std::size_t need) {
    const std::size_t have = cache_.known(s);
    if (have >= need) return 0;
    staging_.resize(need - have);
    char* bytes = staging_.data();
    // Only the missing bytes [have, need) are read, starting at the record's offset plus have.
    const off_t from = static_cast<off_t>(record - 1) * static_cast<off_t>(record_bytes_) + static_cast<off_t>(have);
    std::size_t done = 0;
    // A record that starts past the known size is not read at all and becomes zeros.
    if (from < known_size_) {
        while (done < need - have) {
            const ssize_t n = ::pread(fd_, bytes + done, need - have - done, from + static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            // A short file ends the read early, and the rest is zero-filled below.
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    std::memset(bytes + done, 0, need - have - done);
    cache_.copy_in(s, have, bytes, need - have);
    cache_.set_known(s, need);
    return 0;
}

int32_t DirectFile::load(int64_t record, std::size_t need, int& err) {
    const int32_t s = cache_.insert(record, [this](int64_t old, int32_t slot) {
        // An eviction must not fail the transfer in progress, so only its first error is kept for
        // take_evict_failure.
        if (const int e = write_slot(old, slot); e != 0 && evict_failure_ == 0) evict_failure_ = e;
    });
    err = know(record, s, need);
    if (err != 0) {
        // The new slot holds nothing dirty, so it is released without a write-back.
        cache_.erase(s);
        return -1;
    }
    return s;
}

int DirectFile::write(int64_t record, const void* bytes, std::size_t size, bool through) {
    // The cache is bypassed while the file is shared, or when records are too big for it.
    const bool buffered = !shared_ && cache_.enabled();
    int32_t s = buffered ? cache_.find(record) : -1;
    if (s < 0) {
        if (through || !buffered) return write_through(record, bytes, size);
        int err = 0;
        // No file bytes are needed, because the written bytes become known. A later larger read
        // fetches the rest through know.
        s = load(record, 0, err);  // nothing of the file is needed: the write gives the start
        if (s < 0) return write_through(record, bytes, size);
    }
    cache_.copy_in(s, 0, bytes, size);
    cache_.written(s, size);
    // record * record_bytes_ is the end of the record. written_end_ lets read treat a record that
    // so far exists only in the cache as present.
    const off_t record_end = static_cast<off_t>(record) * static_cast<off_t>(record_bytes_);
    if (record_end > written_end_) written_end_ = record_end;
    if (!through) return 0;
    // The slot is written out now and marked clean, and any error goes back to the caller.
    const int err = write_slot(record, s);
    cache_.set_clean(s);
    return err;
}

int DirectFile::read(int64_t record, void* bytes, std::size_t size) {
    const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(record_bytes_);
    const off_t record_end = start + static_cast<off_t>(record_bytes_);
    const bool buffered = !shared_ && cache_.enabled();
    if (buffered) {
        if (const int32_t s = cache_.find(record); s >= 0) {
            // A held record is served from memory, and only bytes beyond what the slot knows are
            // read from the file.
            if (const int err = know(record, s, size); err != 0) return err;
            cache_.copy_out(s, bytes, size);
            return 0;
        }
    }
    // The cheap comparison comes first, and fstat runs only when the record seems to lie past the
    // end.
    if (std::max(known_size_, written_end_) < record_end) {
        // Another unit on the same file may have written it meanwhile.
        if (const int err = refresh_size(); err != 0) return err;
        if (std::max(known_size_, written_end_) < record_end) return ENODATA;
    }
    if (buffered) {
        int err = 0;
        // Loading with need = size reads the record into a new slot, which may evict another.
        if (const int32_t s = load(record, size, err); s >= 0) {
            cache_.copy_out(s, bytes, size);
            return 0;
        }
    }
    auto* p = static_cast<char*>(bytes);
    std::size_t done = 0;
    // Reached when unbuffered or when loading failed. Reaching end of file inside the requested
    // bytes counts as ENODATA.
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

int DirectFile::write_back() {
    return cache_.for_each_dirty([this](int64_t record, int32_t s) { return write_slot(record, s); });
}

int DirectFile::set_shared(bool shared) {
    if (shared == shared_) return 0;
    shared_ = shared;
    if (!shared) return 0;
    // The file alone must hold the data while it is shared, so dirty records are written back and
    // the cache emptied. The write-back error is returned after clearing.
    const int err = write_back();
    cache_.clear();
    return err;
}

}  // namespace core::detail
