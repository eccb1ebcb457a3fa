/*
 * Helpers shared by the model tests. fresh_program puts the program back in a just-started state
 * before each case, and the path helpers point at fixtures, examples, artefacts and a temporary
 * folder for files that cases write. The remaining functions forward to READ_DATA, SHOWDATA and
 * the automation records of boxes, pages and info-window texts. The tests call them in the order
 * fresh_program, open_data_file, read_data, show_data.
 */
#include "tests/model/model_session.h"

#include <fstream>
#include <stdexcept>

#include "model/initial_data.h"
#include "model/reader.h"
#include "platform/core/fixed_text.h"
#include "platform/core/units.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/support/program.h"

namespace model_test {

namespace {

// A folder of the process for the files the cases write; it goes when the process ends.
class CaseFolder {
public:
    CaseFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drovena-model-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place, so pattern holds the created
        // folder's name only when it does not return null.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~CaseFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so that only one object ever removes the folder.
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& case_folder() {
    // Made on the first call and removed at process exit, so every write_file of a run shares one
    // folder.
    static const CaseFolder folder;
    return folder.path();
}

}  // namespace

void fresh_program() {
    // start_program runs only on the first call; later calls only reset state.
    static bool started = false;
    if (!started) {
        started = true;
        support::start_program();
    }
    core::UNIT_CLOSE(state::DATA_UNIT);
    // INFO_YPIXELS is saved before the resets and put back after them, because the program is not
    // started again.
    const int32_t ypixels = state::INFO_YPIXELS;
    state::reset_flags();
    state::reset_model();
    state::reset_table_request();
    state::reset_chart_request();
    state::DATA_UNIT = 8;
    state::INFO_YPIXELS = ypixels;
    automation::reset();
}

std::string fixture(const std::string& name) { return std::string(DROVENA_FIXTURE_DIR) + "/" + name; }
std::string example(const std::string& name) { return std::string(DROVENA_EXAMPLE_DIR) + "/" + name; }

std::string write_file(const std::string& name, const std::string& content) {
    const std::filesystem::path path = case_folder() / name;
    // trunc makes a second write under the same name replace the earlier content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path.string();
}

std::string open_example_from_menu(const std::string& file) {
    // The choice is queued before the menu item, which takes it from the queue.
    automation::queue_file_choice(example(file));
    if (!automation::choose_menu(1, 1)) throw std::runtime_error("the open item was not delivered");
    // Returns the name up to its first dot, e.g. counts_example.d gives counts_example.
    return file.substr(0, file.find('.'));
}

std::string artefact(const std::string& picture) {
    std::filesystem::create_directories(DROVENA_ARTEFACT_DIR);
    return std::string(DROVENA_ARTEFACT_DIR) + "/" + picture;
}

void open_data_file(const std::string& path) {
    int status = 0;
    core::UNIT_OPEN(state::DATA_UNIT, path, "unknown", "", "", 0, &status);
    if (status != 0) throw std::runtime_error("cannot open " + path);
    // FILE_OPEN is set only after a zero status; a failed open throws and leaves the flag as it
    // was.
    state::FILE_OPEN = true;
}

void read_data() { model::READ_DATA(0); }
void show_data() { model::SHOWDATA(0); }

std::vector<automation::BoxRecord> boxes() { return automation::boxes(); }

std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const auto& b : automation::boxes()) out.push_back(b.caption);
    return out;
}

std::vector<display_test::PageView> pages() { return display_test::pages_shown(); }

std::vector<automation::DrawnText> info_texts() {
    std::vector<automation::DrawnText> out;
    for (const auto& w : automation::windows())
        if (w.unit == state::INFO_WINDOW)
            for (const auto& t : w.texts) out.push_back(t);
    return out;
}

std::string cell(const std::string& text) { return core::fit(text, 30); }

}  // namespace model_test
