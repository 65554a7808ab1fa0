// A windowed launch where there is no display to show the window on stops at once with one
// line saying so, rather than playing unseen; the headless driver still runs there.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "TempDir.h"

namespace {

struct Ran {
    int status = -1;
    std::string output;
};

Ran launch(const std::string& environment, const std::string& args) {
    TempDir data;
    const std::string cmd = "env " + environment + " '" + GLOWCRATER_BINARY + "' --frames 30 " +
                            args + " --data-dir '" + data.path + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    Ran r;
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(NoDisplayTest, AWindowedLaunchWithoutADisplayStopsWithOneError) {
    // No X server or compositor to reach: SDL itself falls back on drawing into memory.
    const std::string noServer =
        "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:65000 XDG_RUNTIME_DIR=/nonexistent";
    // SDL's video brings up D-Bus, whose library keeps an allocation to the end that the leak
    // checker reports and cannot name; the headless run below is checked for leaks.
    const std::string video = " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
    for (const std::string& environment : {noServer, std::string("SDL_VIDEODRIVER=dummy"),
                                           std::string("SDL_VIDEODRIVER=offscreen")}) {
        SCOPED_TRACE(environment);
        const Ran r = launch(environment + video, "");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find("no display to open a window on"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
    const Ran headless = launch(noServer, "--headless");
    EXPECT_EQ(headless.status, 0) << headless.output;
}

}  // namespace
