#pragma once
// Helpers for the tests that drive the program through the automation hook.

#include <filesystem>
#include <string>

namespace support {

// Starts the program as the user does, in test mode: the frame with the real menu bar and the main
// program on its own thread. The start screen's Enter wait takes its automatic answer (or what the
// test queued before the call); returns once the main program has reached its idle state, with the
// start-up's transcript in place. Once per process (each test case runs in a process of its own).
void start_program();

// Makes a fresh temporary directory the current directory while in scope; goes back and removes it
// afterwards.
class TempCurrentDir {
public:
    TempCurrentDir();
    ~TempCurrentDir();
    TempCurrentDir(const TempCurrentDir&) = delete;
    TempCurrentDir& operator=(const TempCurrentDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Creates an empty file (or a folder) of that name in the directory.
    void touch(const std::string& name) const;
    void make_folder(const std::string& name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace support
