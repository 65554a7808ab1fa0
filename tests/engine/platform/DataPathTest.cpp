// Where the game keeps its files by default: the XDG data home, with empty or relative values
// ignored, and the account's home when HOME is unset; and the real program's save landing there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/platform/Platform.h"

namespace {

TEST(DataPathTest, TheXdgRuleIgnoresEmptyAndRelativeValues) {
    const struct {
        const char* xdg;
        const char* home;
        const char* account;
        const char* want;
    } cases[] = {
        {"/x/data", "/home/p", "/home/a", "/x/data"},
        {"", "/home/p", "/home/a", "/home/p/.local/share"},
        {"data", "/home/p", "/home/a", "/home/p/.local/share"},
        {nullptr, "/home/p", "/home/a", "/home/p/.local/share"},
        {nullptr, nullptr, "/home/a", "/home/a/.local/share"},
        {"", "", "/home/a", "/home/a/.local/share"},
        {"rel", "rel", "/home/a", "/home/a/.local/share"},
        {nullptr, nullptr, "", ""},
        {nullptr, nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(engine::dataHome(c.xdg, c.home, c.account), c.want);
    }
}

// The real program without --data-dir, in a folder of its own, under these variables.
void runFrom(const std::string& folder, const std::string& variables) {
    const std::string cmd = "cd '" + folder + "' && env " + variables + " '" + GLOWCRATER_BINARY +
                            "' --headless --frames 2 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST(DataPathTest, AnEmptyOrRelativeXdgDataHomeSavesUnderHome) {
    for (const char* xdg : {"XDG_DATA_HOME=", "XDG_DATA_HOME=relative"}) {
        SCOPED_TRACE(xdg);
        TempDir home, work;
        runFrom(work.path, std::string(xdg) + " HOME='" + home.path + "'");
        EXPECT_TRUE(
            std::filesystem::exists(home.path + "/.local/share/Vostel/GlowCrater/data/.lock"));
        EXPECT_TRUE(std::filesystem::is_empty(work.path));
    }
}

}  // namespace
