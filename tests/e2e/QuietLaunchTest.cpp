// A launch in a window without a sound card says so in one line of our own: the audio
// libraries' own complaints stay off stderr.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "TempDir.h"

TEST(QuietLaunchTest, NoSoundCardGivesOneWarningAndNoLibraryChatter) {
    TempDir data;
    // ALSA is the output OpenAL falls back on; on a machine without a card it fails loudly.
    const std::string cmd = std::string("env -u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa ") +
                            "SDL_VIDEODRIVER=dummy '" + GLOWCRATER_BINARY +
                            "' --frames 3 --data-dir '" + data.path + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string output;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::istringstream lines(output);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
        if (line.find("audio") != std::string::npos) ++audioLines;
    }
    EXPECT_LE(audioLines, 1) << output;
}
