// Free-format reads on arbitrary text: the first byte chooses the item types of each read (one of a
// few patterns of 32-bit integers, singles and doubles, as the model files use them), the rest is
// the file. Reads go on until the end of the input, as a reader that skips failed groups would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/list_read.h"

namespace {

class BytesLines : public core::LineSource {
public:
    explicit BytesLines(std::string_view text) : text_(text) {}
    bool next_line(std::string& line) override {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line.assign(text_.substr(pos_, stop - pos_));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos_ = stop + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

const char* const kPatterns[] = {"ii", "fff", "f", "ffffffffff", "", "iff", "d", "dddd", "ifd", "i"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view pattern = kPatterns[data[0] % (sizeof kPatterns / sizeof kPatterns[0])];
    BytesLines lines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::vector<int32_t> ints(pattern.size(), 0);
    std::vector<float> floats(pattern.size(), 0.0f);
    std::vector<double> doubles(pattern.size(), 0.0);
    std::vector<core::ListItem> items;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] == 'i') items.push_back(core::item(ints[k]));
        else if (pattern[k] == 'f') items.push_back(core::item(floats[k]));
        else items.push_back(core::item(doubles[k]));
    }
    for (int reads = 0; reads < 100000; ++reads) {
        const int status = core::read_list_from(lines, items);
        if (status == core::IOSTAT_END) break;
        if (status < core::IOSTAT_END || status > core::IOSTAT_NOT_FILLED) __builtin_trap();
    }
    return 0;
}
