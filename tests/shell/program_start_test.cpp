// The help page and the editor through the layer's real start path: the opener and the editor are
// stand-ins on PATH. The menu routine returns at once; a start that fails is reported in a box.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;

const char* const kHelpFailed = " Η σελίδα των βοηθητικών πληροφοριών HelpText.htm δεν ήταν δυνατό να ανοίξει. ";
const char* const kHelpCaption = " Οδηγίες χρήσης ";
const char* const kNoEditor = " Δεν ήταν δυνατό να ξεκινήσει κάποιο πρόγραμμα επεξεργασίας κειμένου. ";
const char* const kEditorCaption = " Δημιουργία αρχείου ";

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that stands for PATH, holding stand-ins for the desktop's programs. Each stand-in
// writes its arguments and its session to files beside it, waits a little, and exits with its
// status.
class FakePath {
public:
    explicit FakePath(const fs::path& folder) : folder_(folder), saved_(std::getenv("PATH")) {
        fs::create_directories(folder_);
        setenv("PATH", folder_.c_str(), 1);
    }
    ~FakePath() { setenv("PATH", saved_.c_str(), 1); }
    FakePath(const FakePath&) = delete;
    FakePath& operator=(const FakePath&) = delete;

    void add(const std::string& name, int status) const {
        const fs::path script = folder_ / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo \"$@\" > '" << (folder_ / (name + ".args")).string() << "'\n"
                              << "/usr/bin/cut -d' ' -f6 /proc/$$/stat > '" << (folder_ / (name + ".session")).string()
                              << "'\n/bin/sleep 0.3\nexit " << status << "\n";
        chmod(script.c_str(), 0755);
    }
    std::string args_of(const std::string& name) const { return contents(folder_ / (name + ".args")); }
    std::string session_of(const std::string& name) const { return contents(folder_ / (name + ".session")); }

private:
    fs::path folder_;
    std::string saved_;
};

// The program started, with the layer's real program starts and nothing recorded yet.
void start_with_real_starts() {
    support::start_program();
    automation::set_real_program_starts(true);
    automation::reset();
}

// True once the started programs have ended; a report of a failed start would have come by then.
bool programs_ended() {
    const bool ended = automation::run_until([] { return automation::programs_running() == 0; });
    automation::run_until([] { return false; }, 100);
    return ended;
}

// No box, or else one warning box with the text and the caption of a failed start.
void expect_report(bool reported, const std::string& text, const std::string& caption) {
    const auto boxes = automation::boxes();
    if (!reported) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].style, win::MSG_WARNING);
}

struct OpenerCase {
    const char* what;
    int status;  // -1: no opener on PATH
    bool reported;
};

void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.what; }

class HelpOpener : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(HelpOpener, AFailedOpeningIsReportedNamingThePage) {
    const OpenerCase c = GetParam();
    support::TempCurrentDir dir;
    dir.touch("HelpText.htm");
    FakePath path(dir.path() / "bin");
    if (c.status >= 0) path.add("xdg-open", c.status);
    start_with_real_starts();

    ASSERT_TRUE(automation::choose_menu(6, 1));
    // The routine has returned; the opener is watched, not waited for.
    EXPECT_EQ(automation::programs_running(), c.status >= 0 ? 1 : 0);
    EXPECT_EQ(automation::started_programs(), (std::vector<std::string>{"Explorer.exe HelpText.htm"}));
    ASSERT_TRUE(programs_ended());

    expect_report(c.reported, kHelpFailed, kHelpCaption);
    if (c.status >= 0) {
        // Started without a shell, with the page's full name, in a session of its own.
        EXPECT_EQ(path.args_of("xdg-open"), (dir.path() / "HelpText.htm").string() + "\n");
        EXPECT_NE(std::stol(path.session_of("xdg-open")), static_cast<long>(getsid(0)));
    }
    EXPECT_FALSE(automation::program_ended());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, HelpOpener,
    ::testing::Values(OpenerCase{"opened", 0, false}, OpenerCase{"page_not_found", 2, true},
                      OpenerCase{"no_program_for_the_page", 3, true}, OpenerCase{"opening_failed", 4, true},
                      OpenerCase{"no_opener", -1, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct EditorCase {
    const char* what;
    const char* editor;  // on PATH, or nullptr
    int status;
    bool reported;
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.what; }

class Editor : public ::testing::TestWithParam<EditorCase> {};

// Only a missing editor is reported: when the editor itself ends is the user's business.
TEST_P(Editor, NoEditorIsReported) {
    const EditorCase c = GetParam();
    support::TempCurrentDir dir;
    FakePath path(dir.path() / "bin");
    if (c.editor) path.add(c.editor, c.status);
    start_with_real_starts();

    ASSERT_TRUE(automation::choose_menu(1, 5));
    ASSERT_TRUE(programs_ended());
    expect_report(c.reported, kNoEditor, kEditorCaption);
    if (!c.reported) {
        EXPECT_EQ(path.args_of(c.editor), "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, Editor,
                         ::testing::Values(EditorCase{"none_on_path", nullptr, 0, true},
                                           EditorCase{"mousepad", "mousepad", 0, false},
                                           EditorCase{"editor_ending_with_1", "gedit", 1, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
