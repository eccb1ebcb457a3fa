#pragma once
// Free-format ("list-directed") reads from sequential units.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace core {

// One item of a read list: where a value goes and of which type.
struct ListItem {
    enum class Type { Int32, Real32, Real64 };
    Type type;
    void* target;
};
inline ListItem item(int32_t& v) { return {ListItem::Type::Int32, &v}; }
inline ListItem item(float& v) { return {ListItem::Type::Real32, &v}; }
inline ListItem item(double& v) { return {ListItem::Type::Real64, &v}; }

// A read list built item by item: ReadList().add(n).add(m).add_range(&row(1), n)
class ReadList {
public:
    ReadList& add(int32_t& v) { items_.push_back(item(v)); return *this; }
    ReadList& add(float& v) { items_.push_back(item(v)); return *this; }
    ReadList& add(double& v) { items_.push_back(item(v)); return *this; }
    // `count` consecutive values starting at `first`, `stride` elements apart.
    template <typename T>
    ReadList& add_range(T* first, int count, int stride = 1) {
        for (int k = 0; k < count; ++k) add(first[static_cast<std::ptrdiff_t>(k) * stride]);
        return *this;
    }
    std::span<const ListItem> items() const { return items_; }

private:
    std::vector<ListItem> items_;
};

// Status values of a read.
constexpr int IOSTAT_OK = 0;
constexpr int IOSTAT_END = -1;
// Positive statuses: which failure it was (any positive value means the read failed).
constexpr int IOSTAT_BAD_VALUE = 1;   // a value that is not a valid number of its item's type
constexpr int IOSTAT_NOT_FILLED = 2;  // a slash or a null value left items without a value
constexpr int IOSTAT_IO_ERROR = 3;    // the unit or its file failed (all record operations)

// UNIT_READ_LIST(unit, items, iostat): one free-format read.
//   Starts at the beginning of the next record (line). Values are separated by blanks, tabs, commas
//   and line ends; a read takes as many lines as its list needs and skips the rest of the line on
//   which its last value stands. An empty list consumes one line. r*value gives r equal values.
//   A slash ends the read early; the remaining items keep their values and the status is positive.
//   A null value (",," or "r*") that leaves an item without a value also makes the status positive.
//   Status 0 on success, -1 at end of file (before the list is filled), positive when a value is not
//   a valid number of its item's type (an integer item rejects "3.0"; an integer beyond 32 bits, a
//   real beyond the range of its type, and the words NaN and Infinity are not valid numbers).
//   CR-LF line ends read the same as LF; a UTF-8 byte-order mark at the very start of a file is
//   passed over; invalid UTF-8 bytes are ordinary non-number characters.
//   iostat nullptr: a failure is reported through report_io_failure() and the program ends.
// Returns the status.
int UNIT_READ_LIST(int32_t unit, std::span<const ListItem> items, int* iostat = nullptr);
inline int UNIT_READ_LIST(int32_t unit, const ReadList& list, int* iostat = nullptr) {
    return UNIT_READ_LIST(unit, list.items(), iostat);
}

// UNIT_READ_LINE(unit, text, length): the next record into a fixed-length text of `length`
// characters, blank-padded (cut when longer). Returns 0, or -1 at end of file.
int UNIT_READ_LINE(int32_t unit, std::string& text, int length, int* iostat = nullptr);

// The parser behind UNIT_READ_LIST, on lines already in memory: used by the unit reader and by the
// fuzz target. `next_line` returns false at end of input.
struct LineSource {
    virtual ~LineSource() = default;
    virtual bool next_line(std::string& line) = 0;
};
int read_list_from(LineSource& source, std::span<const ListItem> items);

}  // namespace core
