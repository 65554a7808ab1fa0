// Starting the windowed game again with its heap on huge pages: when, and what it leaves.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/HugePages.h"

namespace app {
namespace {

TEST(HugePagesTest, AskedForOnlyWhereTheSystemGivesThemOnRequestAndThePlayerLeftItOpen) {
    struct Case {
        const char* current;
        const char* setting;
        std::optional<std::string> tunables;
    };
    const Case cases[] = {
        {nullptr, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        // The player's own tunables are kept, ours added.
        {"glibc.malloc.check=3", "always [madvise] never\n",
         "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        // The player's own choice of huge pages, either way, stands.
        {"glibc.malloc.hugetlb=0", "always [madvise] never\n", std::nullopt},
        // Given anyway, never given, or no such setting: nothing to gain.
        {nullptr, "[always] madvise never\n", std::nullopt},
        {nullptr, "always madvise [never]\n", std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hugePageTunables(c.current, c.setting), c.tunables)
            << (c.current ? c.current : "(unset)") << " / " << c.setting;
    }
}

TEST(HugePagesTest, TheStartedAgainGameGivesBackTheEnvironmentItWasStartedWith) {
    // Started again from a game that had no GLIBC_TUNABLES, then from one that had some.
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    setenv("GLOWCRATER_HUGE_PAGES_FROM", "-", 1);
    restartWithHugePages(nullptr);
    EXPECT_EQ(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_EQ(std::getenv("GLOWCRATER_HUGE_PAGES_FROM"), nullptr);

    setenv("GLIBC_TUNABLES", "glibc.malloc.check=3:glibc.malloc.hugetlb=1", 1);
    setenv("GLOWCRATER_HUGE_PAGES_FROM", "=glibc.malloc.check=3", 1);
    restartWithHugePages(nullptr);
    ASSERT_NE(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.check=3");
    EXPECT_EQ(std::getenv("GLOWCRATER_HUGE_PAGES_FROM"), nullptr);
    unsetenv("GLIBC_TUNABLES");
}

}  // namespace
}  // namespace app
