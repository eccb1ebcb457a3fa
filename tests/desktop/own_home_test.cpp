// scripts/with_xserver.sh gives openbox and the command a home of their own inside its work folder
// (the folder of the framebuffer file), which goes when the script ends: what they keep in a home
// never reaches the home of the user who runs the tests.

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/desktop/desktop.h"

namespace {

namespace fs = std::filesystem;

// True when `inner` is `outer` or lies below it.
bool lies_in(const fs::path& inner, const fs::path& outer) {
    const fs::path relative = fs::weakly_canonical(inner).lexically_relative(fs::weakly_canonical(outer));
    return !relative.empty() && *relative.begin() != "..";
}

struct HomeVariable {
    const char* name;
    const char* users_own;  // the user's own folder it would name, below the user's home
};

void PrintTo(const HomeVariable& v, std::ostream* os) { *os << v.name; }

class XServerScript : public ::testing::TestWithParam<HomeVariable> {};

TEST_P(XServerScript, GivesTheCommandAHomeInItsWorkFolder) {
    const char* framebuffer = std::getenv("DROVENA_FRAMEBUFFER");
    if (!desktop::have_display() || !framebuffer) GTEST_SKIP() << "needs scripts/with_xserver.sh";
    const fs::path work = fs::path(framebuffer).parent_path();
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const fs::path users_own = fs::path(user->pw_dir) / GetParam().users_own;

    const char* value = std::getenv(GetParam().name);
    ASSERT_NE(value, nullptr) << GetParam().name << " is not set";
    ASSERT_TRUE(fs::path(value).is_absolute()) << value;
    EXPECT_TRUE(lies_in(value, work)) << value << " lies outside the work folder " << work;
    EXPECT_NE(fs::weakly_canonical(value), fs::weakly_canonical(users_own)) << "the user's own " << users_own;
    EXPECT_TRUE(fs::is_directory(value)) << value;
}

INSTANTIATE_TEST_SUITE_P(Variables, XServerScript,
                         ::testing::Values(HomeVariable{"HOME", ""}, HomeVariable{"XDG_CONFIG_HOME", ".config"},
                                           HomeVariable{"XDG_CACHE_HOME", ".cache"}),
                         [](const auto& info) { return std::string(info.param.name); });

// openbox writes its cache when it starts; it must have found the work folder's.
TEST(XServerScript, OpenboxKeepsItsCacheInTheWorkFolder) {
    const char* framebuffer = std::getenv("DROVENA_FRAMEBUFFER");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (!desktop::have_display() || !framebuffer) GTEST_SKIP() << "needs scripts/with_xserver.sh";
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(fs::is_directory(fs::path(cache) / "openbox")) << "nothing of openbox in " << cache;
}

}  // namespace
