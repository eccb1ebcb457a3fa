#pragma once
// The two kinds of files a unit can be connected to (used by the unit table only):
//   SequentialFile: formatted records, one text line each ("\n" ends a record; a "\r" before it is
//   dropped on reading, and so is a UTF-8 byte-order mark before the first record), read and
//   written at a current position; writing a record makes it the last record of the file, as a
//   sequential write does.
//   DirectFile: unformatted fixed-length records addressed by number, values at the start of the
//   record, no markers. Records are buffered in memory per unit, as a runtime library's I/O buffer
//   does, and reach the file when they leave the buffer, when the unit is closed and when another
//   unit opens the same file.
// Each owns its descriptor. Failures are returned as errno values (0 = done).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // that whole record. A buffered write reaches the file later (write-back); `through` writes it
    // now, so that its failure is the caller's.
    int write(int64_t record, const void* bytes, std::size_t size, bool through = false);
    // Reads `size` bytes from the start of record `record`; ENODATA when the record lies beyond
    // the end of the file (never written).
    int read(int64_t record, void* bytes, std::size_t size);

    // Writes every buffered record back. Returns the first failure (the records stay in memory).
    int write_back();
    // Forgets the buffered records, written or not (before the file is deleted).
    void discard() { cache_.clear(); }
    // While another unit is connected to the same file, every transfer goes to the file itself
    // (buffered records are written back first).
    int set_shared(bool shared);

    // The failure of a write-back that happened inside a transfer (the buffer was full), to be
    // reported on its own; cleared by the call. 0 when none.
    int take_evict_failure() { return std::exchange(evict_failure_, 0); }

private:
    // Records of the unit held in memory, at most kBufferBytes of them; when it is full, a record
    // not used since the last sweep makes room (the clock policy, close to least recently used).
    // Each holds the start of the record as the file holds it (or will), as far as it is known:
    // transfers use the start of a record, so a record's first bytes are read from the file only
    // when a transfer needs them, and only the start that was written goes back to the file. The
    // start of each record lies apart from the rest.
    class RecordCache {
    public:
        static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
        explicit RecordCache(std::size_t record_bytes);
        bool enabled() const { return capacity_ > 0; }
        // The slot of the record, or -1 when not held; marks it used.
        int32_t find(int64_t record) {
            const int32_t s = slot_of(record);
            if (s >= 0) slots_[static_cast<std::size_t>(s)].used = true;
            return s;
        }
        // Makes room for a record not held (writing back the record that leaves through
        // `evict(record, slot)` when full) and returns its slot; the caller fills it.
        template <class Evict>
        int32_t insert(int64_t record, Evict&& evict);
        // The first `size` bytes of a record out of its slot; bytes from `offset` on into it.
        void copy_out(int32_t s, void* to, std::size_t size) const;
        void copy_in(int32_t s, std::size_t offset, const void* from, std::size_t size);
        // How many bytes of the record's start the slot holds; how many of them were written since
        // the record was read or written back (0: nothing to write back).
        std::size_t known(int32_t s) const { return slots_[static_cast<std::size_t>(s)].known; }
        std::size_t dirty(int32_t s) const { return slots_[static_cast<std::size_t>(s)].dirty; }
        void set_known(int32_t s, std::size_t bytes) { slots_[static_cast<std::size_t>(s)].known = bytes; }
        // The first `size` bytes were written: known, and to be written back.
        void written(int32_t s, std::size_t size) {
            Slot& slot = slots_[static_cast<std::size_t>(s)];
            slot.known = std::max(slot.known, size);
            slot.dirty = std::max(slot.dirty, size);
        }
        void set_clean(int32_t s) { slots_[static_cast<std::size_t>(s)].dirty = 0; }
        // Lets a record go without writing it back.
        void erase(int32_t s);
        // Calls `f(record, slot)` for every record written since it was read or written back.
        template <class F>
        int for_each_dirty(F&& f);
        void clear();

    private:
        struct Slot {
            int64_t record = 0;  // 0: free
            bool used = false;
            std::size_t known = 0, dirty = 0;
        };
        int32_t slot_of(int64_t record) const {
            if (record <= static_cast<int64_t>(index_.size())) return index_[static_cast<std::size_t>(record - 1)] - 1;
            if (far_index_.empty()) return -1;
            const auto it = far_index_.find(record);
            return it == far_index_.end() ? -1 : it->second;
        }
        void set_slot(int64_t record, int32_t slot);
        char* head(int32_t s) { return heads_.data() + static_cast<std::size_t>(s) * head_bytes_; }
        const char* head(int32_t s) const { return heads_.data() + static_cast<std::size_t>(s) * head_bytes_; }
        char* tail(int32_t s) { return tails_.data() + static_cast<std::size_t>(s) * (record_bytes_ - head_bytes_); }
        const char* tail(int32_t s) const {
            return tails_.data() + static_cast<std::size_t>(s) * (record_bytes_ - head_bytes_);
        }

        std::size_t record_bytes_;
        // The start of each record (where transfers mostly go) is kept apart from the rest, so
        // that the starts lie close together in memory.
        std::size_t head_bytes_;
        std::size_t capacity_;  // slots
        std::vector<Slot> slots_;
        std::vector<int32_t> free_;  // slots let go by erase()
        std::size_t hand_ = 0;       // the clock's hand
        std::vector<char> heads_, tails_;
        std::vector<int32_t> index_;  // record - 1 -> slot + 1 (0: not held), for low record numbers
        std::unordered_map<int64_t, int32_t> far_index_;  // the others
    };

    // The file's size as last seen; a transfer asks the system again only when a record lies beyond
    // it, so most transfers cost one system call.
    int refresh_size();
    int write_through(int64_t record, const void* bytes, std::size_t size);
    // Brings a record into the cache with the first `need` bytes known; its slot, or -1 with `err`
    // set.
    int32_t load(int64_t record, std::size_t need, int& err);
    // Makes the first `need` bytes of a record held in slot `s` known: what is missing comes from
    // the file (zeros past its end). 0 or the failure.
    int know(int64_t record, int32_t s, std::size_t need);
    // Writes a slot's record to the file.
    int write_slot(int64_t record, int32_t s);

    int fd_;
    std::size_t record_bytes_;
    off_t known_size_ = 0;
    off_t written_end_ = 0;  // the end of the last buffered record, once written back
    bool shared_ = false;
    int evict_failure_ = 0;
    RecordCache cache_;
    std::vector<char> staging_;  // a whole record on its way between the file and the cache
};

}  // namespace core::detail
