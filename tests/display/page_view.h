#pragma once
// Reading table pages back from the automation hook's transcript: the page windows (unit 63) in the
// order they were shown, and the texts drawn at the places of titles, headers, cells and prompt.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace display_test {

// Starts the program for this test process (once), with the locale pinned to C.
void start_program();

// Clears the transcript and the shared table request and flags between cases.
void reset_case();

// A test case that starts the program (once per process) and begins with a clean request.
template <typename Base = testing::Test>
class ProgramTest : public Base {
protected:
    void SetUp() override {
        start_program();
        reset_case();
    }
};

class PageView {
public:
    explicit PageView(automation::WindowRecord record);

    // The last text drawn with the pen at (x, y), if any.
    std::optional<automation::DrawnText> text_at(int32_t x, int32_t y) const;
    // "<none>" when nothing was drawn there.
    std::string text(int32_t x, int32_t y) const;

    bool shells2() const { return shells2_; }
    int32_t header_y() const { return shells2_ ? 40 : 70; }
    int32_t grid_y() const { return shells2_ ? 60 : 90; }
    int32_t note_y() const { return shells2_ ? 21 : 47; }

    std::string cell(int32_t r, int32_t j) const;  // r, j from 1; column 1 the label column
    std::string header(int32_t j) const;
    std::string note() const;
    int32_t rows() const;  // label cells drawn
    int32_t cols() const;  // headers drawn
    const automation::WindowRecord& record() const { return record_; }

private:
    automation::WindowRecord record_;
    bool shells2_ = false;
};

// Every page window shown since the last reset, in order.
std::vector<PageView> pages_shown();

// A text blank-padded (or cut) to 30 characters, as every cell text is.
std::string cell_text(const std::string& text);

}  // namespace display_test
