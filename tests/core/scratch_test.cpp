/*
 * Checks the private scratch folder. scratch_path places every name in one folder, which is not
 * the current directory and has mode 0700. remove_scratch_folder deletes that folder with its
 * files, and calling it again does nothing. A later scratch_path then makes a fresh folder, and
 * the folder also goes when the process calls std::exit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/scratch.h"

namespace {

TEST(CoreScratch, PrivateFolderRemovedAtTheEnd) {
    const std::filesystem::path file = core::scratch_path("XINVF");
    const std::filesystem::path folder = file.parent_path();
    EXPECT_EQ(file.filename(), "XINVF");
    EXPECT_EQ(core::scratch_path("FEEDBACK"), (folder / "FEEDBACK").string());
    EXPECT_NE(folder, std::filesystem::current_path());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Only the permission bits are compared: owner read, write and search, nothing for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(file) << "x";
    core::remove_scratch_folder();
    EXPECT_FALSE(std::filesystem::exists(folder));
    core::remove_scratch_folder();  // again: nothing to do
    // After removal, asking for a path creates a new folder at a different path.
    const std::filesystem::path again = std::filesystem::path(core::scratch_path("g_vector")).parent_path();
    EXPECT_TRUE(std::filesystem::is_directory(again));
    EXPECT_NE(again, folder);
    core::remove_scratch_folder();
}

TEST(CoreScratch, RemovedWhenTheProgramExits) {
    // The death-test child's memory is lost when it exits, so it passes the folder's path out
    // through this file.
    const std::filesystem::path marker = std::filesystem::temp_directory_path() / "drovena-scratch-test-marker";
    EXPECT_EXIT(
        {
            const std::string path = core::scratch_path("x");
            std::ofstream(marker) << std::filesystem::path(path).parent_path().string();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(marker);
    std::string folder;
    std::getline(in, folder);
    std::filesystem::remove(marker);
    ASSERT_FALSE(folder.empty());
    // The folder existed in the child and is gone after std::exit, so removal runs at normal exit.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
