// Through the real program: what it writes and reads is a regular file or nothing. A FIFO or a
// device given as a dump, screenshot or audio target, or put in place of a picture, a sound or
// the music, is refused at once with the reason, never waited on; a write that the system
// refuses (/dev/full) fails the action.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {
using nlohmann::json;

// A run that hangs is killed after this long and fails.
constexpr double kLimitSeconds = 60.0;

std::string fifoIn(const Driver& d, const std::string& name) {
    const std::string path = d.file(name);
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
}

TEST(FileTargetsTest, OutputsThatAreNotRegularFilesAreRefusedAndFullDisksFail) {
    const struct {
        const char* name;
        const char* action;  // "dump", "screenshot" or "audio"
        bool fifo;           // a FIFO in the work folder, else /dev/full
        int status;
        const char* says;
    } cases[] = {
        {"dump to a FIFO", "dump", true, 1, "cannot write the dump"},
        {"screenshot to a FIFO", "screenshot", true, 1, "could not be written"},
        {"dump to /dev/full", "dump", false, 1, "cannot write the dump /dev/full"},
        {"screenshot to /dev/full", "screenshot", false, 1, "could not be written to /dev/full"},
        // An audio target that cannot be written leaves the run silent, as it always has.
        {"audio to a FIFO", "audio", true, 0, "cannot write the audio"},
        {"audio to /dev/full", "audio", false, 0, "cannot write the audio to /dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        writeSave(d.dataDir(), kPolicyAccepted);
        const std::string target = c.fifo ? fifoIn(d, "target") : "/dev/full";
        std::vector<json> script = {{{"frame", 3}, {"dump", "after.json"}}};
        std::vector<std::string> args = {"--frames", "3"};
        if (std::string(c.action) == "audio") {
            args.insert(args.end(), {"--audio-out", target});
        } else {
            script.push_back({{"frame", 2}, {c.action, target}});
        }
        const RunResult r = d.finish(d.start(script, args), kLimitSeconds);
        ASSERT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        if (c.fifo) {
            EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
        }
        // The run went on past the refused action.
        EXPECT_TRUE(d.dump("after.json").is_object());
    }
}

TEST(FileTargetsTest, FifosInPlaceOfPicturesSoundsMusicAndFontAreRefused) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    // The built assets, each a link to the real file, with FIFOs in place of a few of them.
    const std::filesystem::path assets = d.file("assets");
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(GLOWCRATER_ASSET_DIR)) {
        const fs::path to = assets / fs::relative(e.path(), GLOWCRATER_ASSET_DIR);
        if (e.is_directory()) {
            fs::create_directories(to);
        } else {
            fs::create_directories(to.parent_path());
            fs::create_symlink(e.path(), to);
        }
    }
    auto fifoFor = [&](const std::string& name) {
        const std::string path = (assets / name).string();
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    };
    for (const char* name : {"images/8/Alien0.webp", "images/16/Alien0.webp",
                             "images/24/Alien0.webp", "sounds/Click.wav", "sounds/Music0.ogg"}) {
        fifoFor(name);
    }
    auto run = [&] {
        setenv("GLOWCRATER_ASSETS", assets.string().c_str(), 1);
        const int pid = d.start({{{"frame", 10}, {"screenshot", "shot.png"}}},
                                {"--scene", "MenuScene", "--audio-out", d.file("out.wav")});
        unsetenv("GLOWCRATER_ASSETS");
        return d.finish(pid, kLimitSeconds);
    };
    RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(d.file("shot.png")));
    for (const char* part : {"Alien0.webp", "Click.wav", "Music0.ogg"}) {
        const std::string line = std::string(part) + ": not a regular file";
        EXPECT_NE(r.output.find(line), std::string::npos) << part << "\n" << r.output;
    }
    // Without a font that is a file the folder is not the game's: it stops at once, saying so.
    fifoFor("fonts/Quicksand-Bold.ttf");
    r = run();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot find the game's pictures"), std::string::npos) << r.output;
}

}  // namespace
