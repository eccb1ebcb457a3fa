#pragma once
// A fixture for tests that make files: each test runs in a fresh temporary directory (the current
// directory meanwhile), with every unit closed and the directory removed afterwards. A record
// failure without an I/O status throws IoFailure instead of ending the test program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/core/program_end.h"
#include "platform/core/units.h"

namespace core_test {

struct IoFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "drovena-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        core::set_io_failure_handler([](const std::string& message) { throw IoFailure(message); });
    }
    void TearDown() override {
        core::close_all_units();
        core::set_io_failure_handler(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    static void write_file(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string read_file(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};

}  // namespace core_test
