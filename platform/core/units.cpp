/*
 * Keeps one process-wide unit table (a static UnitTable reached through table()) that maps unit
 * numbers to connected files or to window units, and routes every record operation through it.
 * UNIT_OPEN checks its words and then, under the table's mutex, calls connect: connect closes the
 * unit's previous file with disconnect, opens the new one with open_regular and wraps the
 * descriptor in a SequentialFile or a DirectFile. Units naming the same device and inode are
 * tracked by update_sharing, which takes direct buffers away while a file has more than one unit.
 * The detail functions lock the table, find the unit (or connect a free one), and return an
 * IoResult that finish turns into an iostat value or a reported failure. Window units only reach
 * the installed handlers, and those are called after the lock is released.
 */
#include "platform/core/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <variant>

#include "platform/core/console.h"
#include "platform/core/fixed_text.h"
#include "platform/core/program_end.h"
#include "platform/core/record_file.h"
#include "platform/core/scratch.h"
#include "platform/core/unit_io.h"

namespace core {

namespace {

using detail::DirectFile;
using detail::IoResult;
using detail::io_error;
using detail::SequentialFile;

// One connected file: connect sets exactly one of `sequential` and `direct`; device and inode
// identify the file for the same-file reopen check and for sharing.
struct FileUnit {
    std::string path;  // absolute, fixed when the unit was connected
    dev_t device = 0;
    ino_t inode = 0;
    bool scratch = false;  // deleted when the unit is closed
    std::unique_ptr<SequentialFile> sequential;
    std::unique_ptr<DirectFile> direct;
};

// Every field is guarded by `mutex`; the functions here that take a UnitTable& or use table()
// directly expect the caller to hold it.
struct UnitTable {
    std::mutex mutex;
    std::map<int32_t, FileUnit> files;
    // The direct-access unit of the last transfer (a routine works on one unit at a time).
    int32_t last_unit = -1;
    // Points into `files`: std::map keeps the entry in place until it is erased, so disconnect
    // clears this cache whenever it erases a unit.
    FileUnit* last_file = nullptr;
    // A unit number is never in both `windows` and `files`: attach_window_unit refuses a file unit
    // and connect refuses a window unit.
    std::set<int32_t> windows;
    // Both handlers are copied under the lock and called after it is released, so a handler may
    // itself call functions that lock the table.
    std::function<void(int32_t)> close_window;
    std::function<void(int32_t, std::string_view)> write_window;
};

// A function-local static, so the table is built on first use, whichever thread gets there first.
UnitTable& table() {
    static UnitTable t;
    return t;
}

// Drops trailing blanks (trim_right), then leading blanks, then lowers the case, so " Direct "
// becomes "direct"; an all-blank word becomes empty, which callers take as the default.
std::string lower_word(std::string_view word) {
    std::string s(trim_right(c_text(word)));
    const auto first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string file_name(std::string_view name) { return std::string(trim_right(c_text(name))); }

// The path is fixed at connect time: "data.d" with current directory "/work" becomes
// "/work/data.d"; an absolute name is kept as it is.
std::string absolute_path(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    std::string cwd;
    if (char* dir = ::getcwd(nullptr, 0)) {
        cwd = dir;
        std::free(dir);
    }
    if (cwd.empty() || cwd.back() != '/') cwd.push_back('/');
    return cwd + name;
}

std::string describe(int32_t unit, const std::string& path, int err) {
    return "unit " + std::to_string(unit) + ", file \"" + path + "\": " + std::strerror(err);
}

// Gives each direct-access unit on the file (device, inode) its buffer while it is the file's only
// unit, and takes it away (writing it back) while another unit is connected to the file too.
// Returns a failure of that write-back as the message to report, empty when none.
std::string update_sharing(dev_t device, ino_t inode) {
    auto& files = table().files;
    // Every unit on the file is counted, sequential ones included, so a sequential unit on the
    // same file also takes a direct unit's buffer away. One direct unit: count 1, unshared; a
    // second unit: count 2, both shared.
    int count = 0;
    for (const auto& [unit, u] : files) count += u.device == device && u.inode == inode;
    std::string failure;
    for (auto& [unit, u] : files) {
        if (u.device != device || u.inode != inode || !u.direct) continue;
        // Only the first write-back failure is kept; the later units are still switched over.
        if (int err = u.direct->set_shared(count > 1); err != 0 && failure.empty()) failure = describe(unit, u.path, err);
    }
    return failure;
}

// Closes a file unit, deleting its file when asked or when it is a scratch file. The records it
// buffered reach the file first, unless the file goes; a failure of that write-back is returned in
// `writeback_failure`.
int disconnect(int32_t unit, bool remove_file, std::string* writeback_failure = nullptr) {
    auto& files = table().files;
    const auto it = files.find(unit);
    // A unit that is not connected is not an error.
    if (it == files.end()) return 0;
    // Path, device and inode are copied because the map entry is destroyed below.
    const std::string path = it->second.path;
    const bool remove = remove_file || it->second.scratch;
    const dev_t device = it->second.device;
    const ino_t inode = it->second.inode;
    if (DirectFile* direct = it->second.direct.get()) {
        if (remove) {
            // The file is about to be deleted, so its buffered records are thrown away rather than
            // written back.
            direct->discard();
        } else if (int err = direct->write_back(); err != 0 && writeback_failure != nullptr) {
            *writeback_failure = describe(unit, path, err);
        }
    }
    files.erase(it);
    // last_file may point at the entry just erased.
    table().last_unit = -1;
    table().last_file = nullptr;
    // With this unit gone, the count can drop to 1 and a remaining direct unit on the file gets
    // its buffer back; the unit's own write-back failure, when there is one, wins over this one.
    const std::string others = update_sharing(device, inode);
    if (writeback_failure != nullptr && writeback_failure->empty()) *writeback_failure = others;
    // A file that is already gone counts as deleted; any other unlink error is returned as errno.
    if (remove && ::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    return 0;
}

// Opens the file and checks that it is a regular file. Falls back to read-only (then write-only)
// access when read-write access is refused, so a read-only data file can still be read.
int open_regular(const std::string& path, int create_flags, int& err) {
    int fd = -1;
    // Read-write first; read-only, then write-only, only when read-write is refused.
    for (int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the create flags are left
        // off the read-only try, since that one cannot create or truncate.
        const int flags = access | O_CLOEXEC | O_NONBLOCK | (access == O_RDONLY ? 0 : create_flags);
        fd = ::open(path.c_str(), flags, 0666);
        if (fd >= 0) break;
        err = errno;
        // Only refusals of access move on to the next mode; any other error (such as a missing
        // file under "old") fails at once.
        if (err != EACCES && err != EROFS && err != EPERM && err != EISDIR) return -1;
        // When creating, a path that does not exist cannot be opened read-only, and with O_EXCL an
        // existing file is not to be opened, so the read-write error stands.
        if ((create_flags & O_CREAT) != 0 && access == O_RDWR) {
            // Read-only access cannot create: only an existing file can be opened that way.
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0) return -1;
            if ((create_flags & O_EXCL) != 0) return -1;
        }
    }
    if (fd < 0) return -1;
    struct stat st {};
    // A directory, pipe or device is refused with EISDIR or EINVAL and its descriptor closed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Truncation is asked again because the read-only fallback dropped O_TRUNC; on a descriptor
    // that cannot be written ftruncate fails, so "replace" fails instead of keeping the old
    // contents.
    if ((create_flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
        err = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

// `status` is a lowered word; `recl` is counted in 4-byte units and only read for direct access.
struct OpenRequest {
    int32_t unit = 0;
    std::string name;  // as given, trailing blanks dropped
    std::string status = "unknown";
    bool direct = false;
    int32_t recl = 0;
};

// Connects a unit under the table's lock.
IoResult connect(const OpenRequest& req) {
    auto& t = table();
    // Negative numbers and window units cannot be connected to a file.
    if (req.unit < 0) return io_error("unit " + std::to_string(req.unit) + ": a unit number cannot be negative");
    if (t.windows.count(req.unit) != 0) {
        return io_error("unit " + std::to_string(req.unit) + " is connected to a window");
    }
    const bool scratch = req.status == "scratch";
    // An empty name gives "fort.<unit>" in the current directory; a scratch open arrives here with
    // its name already in the scratch folder.
    const std::string path = absolute_path(req.name.empty() ? default_unit_name(req.unit) : req.name);

    struct stat st {};
    // The path's identity before opening, for the same-file check below; a missing file makes
    // `exists` false.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    std::string writeback_failure;  // of the unit's previous file
    // A failure, carrying that of the previous file's write-back too.
    const auto failed = [&writeback_failure](std::string message) {
        IoResult result = io_error(std::move(message));
        result.writeback_failure = writeback_failure;
        return result;
    };
    if (auto it = t.files.find(req.unit); it != t.files.end()) {
        const FileUnit& u = it->second;
        // Direct access needs the same record length in bytes: recl 32 means 128-byte records.
        const bool same_kind = req.direct ? (u.direct && u.direct->record_bytes() == static_cast<std::size_t>(req.recl) * 4)
                                          : static_cast<bool>(u.sequential);
        // The same file, connected the same way: nothing changes (a sequential unit keeps its
        // position). Connected for another access or record length, it is connected anew.
        if (exists && st.st_dev == u.device && st.st_ino == u.inode && same_kind) return {};
        const std::string old_path = u.path;
        // The previous file is closed before the new status is even checked, so an unknown status
        // still leaves the unit free; a scratch previous file is deleted here.
        if (int err = disconnect(req.unit, false, &writeback_failure); err != 0)
            return failed(describe(req.unit, old_path, err));
    }

    // "unknown" creates when missing, "new" and "scratch" need the file to be absent, "replace"
    // creates or empties, "old" needs the file to exist.
    int create = 0;
    if (req.status == "unknown") create = O_CREAT;
    else if (req.status == "new" || scratch) create = O_CREAT | O_EXCL;
    else if (req.status == "replace") create = O_CREAT | O_TRUNC;
    else if (req.status != "old")
        return failed("unit " + std::to_string(req.unit) + ": unknown status \"" + req.status + "\"");

    int err = 0;
    const int fd = open_regular(path, create, err);
    if (fd < 0) return failed(describe(req.unit, path, err));
    // Device and inode are taken from the opened descriptor, since a new file had none when stat
    // ran.
    struct stat opened {};
    ::fstat(fd, &opened);

    FileUnit u;
    u.path = path;
    u.device = opened.st_dev;
    u.inode = opened.st_ino;
    u.scratch = scratch;
    // The record length reaches DirectFile in bytes (recl * 4).
    if (req.direct) u.direct = std::make_unique<DirectFile>(fd, static_cast<std::size_t>(req.recl) * 4);
    else u.sequential = std::make_unique<SequentialFile>(fd);
    t.files.emplace(req.unit, std::move(u));
    IoResult result;
    result.writeback_failure = writeback_failure;
    // Run after the emplace so the new unit is counted; the previous file's failure, when there is
    // one, wins over a sharing failure.
    if (std::string others = update_sharing(opened.st_dev, opened.st_ino); result.writeback_failure.empty())
        result.writeback_failure = std::move(others);
    return result;
}

// The sequential file of a unit, connecting a free unit to "fort.<unit>". Under the lock.
SequentialFile* sequential_unit(int32_t unit, IoResult& result) {
    auto& t = table();
    auto it = t.files.find(unit);
    if (it == t.files.end()) {
        OpenRequest req;
        req.unit = unit;
        result = connect(req);
        if (result.status != 0) return nullptr;
        it = t.files.find(unit);
    }
    // A direct-access unit cannot take sequential records.
    if (!it->second.sequential) {
        result = io_error("unit " + std::to_string(unit) + " is connected for direct access");
        return nullptr;
    }
    return it->second.sequential.get();
}

// The cache skips the map lookup while transfers stay on one unit. A record may be shorter than
// the unit's record length but not longer; record numbers start at 1.
DirectFile* direct_unit(UnitTable& t, int32_t unit, int32_t record, std::size_t size, IoResult& result) {
    FileUnit* file = t.last_unit == unit ? t.last_file : nullptr;
    if (file == nullptr) {
        const auto it = t.files.find(unit);
        if (it == t.files.end() || !it->second.direct) {
            result = io_error("unit " + std::to_string(unit) + " is not connected for direct access");
            return nullptr;
        }
        file = &it->second;
        t.last_unit = unit;
        t.last_file = file;
    }
    if (record < 1) {
        result = io_error("unit " + std::to_string(unit) + ": record number " + std::to_string(record) + " is not valid");
        return nullptr;
    }
    if (size > file->direct->record_bytes()) {
        result = io_error("unit " + std::to_string(unit) + ": " + std::to_string(size) +
                          " bytes do not fit a record of " + std::to_string(file->direct->record_bytes()));
        return nullptr;
    }
    return file->direct.get();
}

// Feeds a sequential file to a reader line by line; after the first read error it gives no more
// lines and keeps the error for read_records.
class FileLines : public LineSource {
public:
    FileLines(SequentialFile& file) : file_(file) {}
    bool next_line(std::string& line) override {
        if (error_ != 0) return false;
        return file_.read_line(line, error_);
    }
    int error() const { return error_; }

private:
    SequentialFile& file_;
    int error_ = 0;
};

}  // namespace

namespace detail {

// Every failure made here carries IOSTAT_IO_ERROR; only the message tells failures apart.
IoResult io_error(std::string message) {
    IoResult result;
    result.status = IOSTAT_IO_ERROR;
    result.message = std::move(message);
    return result;
}

int finish(const IoResult& result, int* iostat, const char* operation, int32_t unit) {
    // A write-back failure is reported even when the caller asked for an I/O status, because it
    // belongs to an earlier transfer that had none.
    if (!result.writeback_failure.empty()) {
        // Records written without an I/O status that could not reach the file.
        report_io_failure(std::string(operation) + ": " + result.writeback_failure);
    }
    // With an I/O status nothing is reported here: the caller gets the status, failure or not.
    if (iostat != nullptr) {
        *iostat = result.status;
        return result.status;
    }
    if (result.status != 0) {
        std::string message = std::string(operation) + ": ";
        // An end of file comes without a message from the readers, so one is made from the unit
        // number.
        if (result.status == IOSTAT_END && result.message.empty()) {
            message += "unit " + std::to_string(unit) + ": end of file";
        } else {
            message += result.message;
        }
        report_io_failure(message);
    }
    return result.status;
}

IoResult write_records(int32_t unit, std::span<const std::string> records) {
    auto& t = table();
    std::function<void(int32_t, std::string_view)> window_writer;
    {
        std::lock_guard lock(t.mutex);
        const bool window = t.windows.count(unit) != 0;
        // A console unit with a file connected writes to that file; a free console unit goes to
        // the console.
        if (!window && !(is_console_unit(unit) && t.files.count(unit) == 0)) {
            IoResult result;
            SequentialFile* file = sequential_unit(unit, result);
            if (file == nullptr) return result;
            for (const std::string& r : records) {
                if (int err = file->write_record(r); err != 0) {
                    // Writing stops at the first failing record; the records before it have
                    // already been written.
                    return io_error(describe(unit, t.files.at(unit).path, err));
                }
            }
            return {};
        }
        // A window unit with no write handler installed falls through to console_write below.
        if (window) window_writer = t.write_window;
    }
    for (const std::string& r : records) {
        if (window_writer) window_writer(unit, r);
        else console_write(r);
    }
    return {};
}

IoResult read_records(int32_t unit, const std::function<int(LineSource&)>& read) {
    auto& t = table();
    // The lock is held while `read` runs, so `read` must not call anything that locks the table.
    std::lock_guard lock(t.mutex);
    if (t.windows.count(unit) != 0) return io_error("unit " + std::to_string(unit) + " is a window");
    if (is_console_unit(unit) && t.files.count(unit) == 0) {
        struct Empty : LineSource {
            bool next_line(std::string&) override { return false; }
        } empty;
        // A free console unit reads as an empty file: `read` gets no lines and its return is the
        // status.
        return {read(empty), {}, {}};
    }
    IoResult result;
    SequentialFile* file = sequential_unit(unit, result);
    if (file == nullptr) return result;
    FileLines lines(*file);
    const int status = read(lines);
    // A read error of the file overrides whatever status `read` returned.
    if (lines.error() != 0) return io_error(describe(unit, t.files.at(unit).path, lines.error()));
    return {status, {}, {}};
}

IoResult write_direct(int32_t unit, int32_t record, const void* bytes, std::size_t size, bool through) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    IoResult result;
    DirectFile* file = direct_unit(t, unit, record, size, result);
    if (file == nullptr) return result;
    if (int err = file->write(record, bytes, size, through); err != 0) result = io_error(describe(unit, t.files.at(unit).path, err));
    // A failure to write back records pushed out of the buffer by this transfer is reported apart,
    // even when the transfer itself succeeded.
    if (int err = file->take_evict_failure(); err != 0) result.writeback_failure = describe(unit, t.files.at(unit).path, err);
    return result;
}

IoResult read_direct(int32_t unit, int32_t record, void* bytes, std::size_t size) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    IoResult result;
    DirectFile* file = direct_unit(t, unit, record, size, result);
    if (file == nullptr) return result;
    if (int err = file->read(record, bytes, size); err != 0) {
        // ENODATA from the direct file means the record was never written.
        if (err == ENODATA) {
            result = io_error("unit " + std::to_string(unit) + ": record " + std::to_string(record) + " was never written");
        } else {
            result = io_error(describe(unit, t.files.at(unit).path, err));
        }
    }
    if (int err = file->take_evict_failure(); err != 0) result.writeback_failure = describe(unit, t.files.at(unit).path, err);
    return result;
}

}  // namespace detail

int UNIT_OPEN(int32_t unit, std::string_view file, std::string_view status, std::string_view form,
              std::string_view access, int32_t recl, int* iostat) {
    OpenRequest req;
    req.unit = unit;
    req.name = file_name(file);
    req.status = lower_word(status);
    if (req.status.empty()) req.status = "unknown";
    const std::string acc = lower_word(access);
    const std::string frm = lower_word(form);
    IoResult result;
    // An empty access or form means the default.
    if (acc != "" && acc != "sequential" && acc != "direct") {
        result = io_error("unit " + std::to_string(unit) + ": unknown access \"" + acc + "\"");
    } else if (frm != "" && frm != "formatted" && frm != "unformatted") {
        result = io_error("unit " + std::to_string(unit) + ": unknown form \"" + frm + "\"");
    } else {
        req.direct = acc == "direct";
        const std::string expected = req.direct ? "unformatted" : "formatted";
        // Direct access goes with "unformatted" and sequential access with "formatted"; an empty
        // form takes the one that fits.
        if (frm != "" && frm != expected) {
            result = io_error("unit " + std::to_string(unit) + ": " + (req.direct ? "direct" : "sequential") +
                              " access needs form \"" + expected + "\"");
        } else if (req.direct && recl <= 0) {
            result = io_error("unit " + std::to_string(unit) + ": direct access needs a record length above 0");
        } else if (req.status == "scratch" && !req.name.empty()) {
            result = io_error("unit " + std::to_string(unit) + ": a scratch file has no name");
        } else {
            req.recl = recl;
            if (req.status == "scratch") {
                // A file of its own in the private folder (made before the table is locked).
                static std::atomic<int> serial{0};
                // The counter keeps scratch names distinct within the process: the second scratch
                // open of unit 9 gets "scratch.9.2". It is atomic because either thread may open a
                // unit.
                req.name = scratch_path("scratch." + std::to_string(unit) + "." + std::to_string(++serial));
            }
            std::lock_guard lock(table().mutex);
            result = connect(req);
        }
    }
    return detail::finish(result, iostat, "UNIT_OPEN", unit);
}

void UNIT_CLOSE(int32_t unit, std::string_view status, int* iostat) {
    const std::string word = lower_word(status);
    auto& t = table();
    IoResult result;
    std::function<void(int32_t)> close_window;
    bool window = false;
    // An unknown status fails without touching the unit.
    if (word != "" && word != "keep" && word != "delete") {
        result = io_error("unit " + std::to_string(unit) + ": unknown close status \"" + word + "\"");
    } else {
        std::lock_guard lock(t.mutex);
        if (t.windows.count(unit) != 0) {
            window = true;
            close_window = t.close_window;
            // Without a close handler the window unit is simply freed here; with one it stays
            // attached and the handler, called after the lock is released, does the closing.
            if (!close_window) t.windows.erase(unit);
        } else if (auto it = t.files.find(unit); it != t.files.end()) {
            const std::string path = it->second.path;
            std::string failure;
            if (int err = disconnect(unit, word == "delete", &failure); err != 0) result = io_error(describe(unit, path, err));
            // Set even when disconnect failed, so both failures are reported.
            result.writeback_failure = failure;
        }
    }
    if (window && close_window) close_window(unit);
    detail::finish(result, iostat, "UNIT_CLOSE", unit);
}

void UNIT_REWIND(int32_t unit, int* iostat) {
    auto& t = table();
    IoResult result;
    {
        std::lock_guard lock(t.mutex);
        // Rewinding a unit that is not connected does nothing and succeeds.
        if (auto it = t.files.find(unit); it != t.files.end()) {
            if (!it->second.sequential) {
                result = io_error("unit " + std::to_string(unit) + " is connected for direct access");
            } else if (int err = it->second.sequential->rewind(); err != 0) {
                result = io_error(describe(unit, it->second.path, err));
            }
        }
    }
    detail::finish(result, iostat, "UNIT_REWIND", unit);
}

bool FILE_EXISTS(std::string_view name) {
    const std::string n = file_name(name);
    if (n.empty()) return false;
    struct stat st {};
    // stat follows symbolic links; anything that is not a directory counts as a file, pipes
    // included. The name is not made absolute, so it is taken against the current directory.
    return ::stat(n.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string default_unit_name(int32_t unit) { return "fort." + std::to_string(unit); }

bool unit_is_file(int32_t unit) {
    std::lock_guard lock(table().mutex);
    return table().files.count(unit) != 0;
}

bool attach_window_unit(int32_t unit) {
    std::lock_guard lock(table().mutex);
    // Attaching a unit that is already a window changes nothing and still returns true.
    if (table().files.count(unit) != 0) return false;
    table().windows.insert(unit);
    return true;
}

void detach_window_unit(int32_t unit) {
    std::lock_guard lock(table().mutex);
    table().windows.erase(unit);
}

bool unit_is_window(int32_t unit) {
    std::lock_guard lock(table().mutex);
    return table().windows.count(unit) != 0;
}

void set_window_close_handler(std::function<void(int32_t unit)> handler) {
    std::lock_guard lock(table().mutex);
    table().close_window = std::move(handler);
}

void set_window_write_handler(std::function<void(int32_t unit, std::string_view record)> handler) {
    std::lock_guard lock(table().mutex);
    table().write_window = std::move(handler);
}

void close_all_units() {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    // Buffered records are written back as far as they can be; the program is ending.
    while (!t.files.empty()) disconnect(t.files.begin()->first, false);
}

}  // namespace core
