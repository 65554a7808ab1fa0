// Two copies of the game on one data folder, through the real program: the second one tells
// the player on its first screen that it will not save, and writes nothing there at all, also
// where the folder's lock has to be the owner file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

const char* const kNotice = "Glow Crater is already running: this copy will not save.";

std::string dataFolder(const Driver& d) {
    return d.dataDir() + "/data";
}

// Every entry under the data folder, with the content of each file.
std::map<std::string, std::string> contents(const Driver& d) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dataFolder(d))) {
        out[e.path().string()] = e.is_regular_file() ? engine::files::read(e.path()).value() : "";
    }
    return out;
}

bool noticeShown(const json& dump, const std::string& screen) {
    const json& words = object(dump, screen + "/SavingNotice/Words");
    return words.is_object() && words["active"] == true && words["text"] == kNotice;
}

// How the other copy holds the folder: by flock, or, where the lock path is a folder, by the
// owner file that names it.
enum class Holder { Flock, OwnerFile };

struct OtherCopy {
    OtherCopy(const Driver& d, Holder holder) {
        fs::create_directories(dataFolder(d));
        if (holder == Holder::OwnerFile) fs::create_directory(dataFolder(d) + "/.lock");
        result = lock.take(dataFolder(d) + "/.lock");
        EXPECT_EQ(lock.byOwnerFile(), holder == Holder::OwnerFile);
    }
    engine::files::Lock lock;
    engine::files::Lock::Result result;
};

TEST(SecondCopyTest, TheFirstScreenOfASecondCopySaysItWillNotSaveAndTheOnlyCopyDoesNot) {
    struct Case {
        const char* first;
        json save;
        std::string screen;  // the notice's parent
    };
    const Case cases[] = {
        {"privacy panel", json::object(), "Canvas/PrivacyPanel"},
        {"rating panel", {{"privacyPolicyAccepted", true}, {"rateCount", 2}}, "Canvas/RateMenu"},
        {"start screen", {{"privacyPolicyAccepted", true}}, "CanvasStart"},
    };
    for (const Case& c : cases) {
        for (Holder holder : {Holder::Flock, Holder::OwnerFile}) {
            SCOPED_TRACE(std::string(c.first) + (holder == Holder::Flock ? "" : ", owner file"));
            Driver d;
            writeSave(d.dataDir(), c.save.dump());
            const std::vector<json> script = {{{"frame", 40}, {"dump", "first.json"}}};
            {
                OtherCopy other(d, holder);
                ASSERT_EQ(other.result, engine::files::Lock::Result::Taken);
                const auto before = contents(d);
                const RunResult r = d.run(script, {"--frames", "40"});
                ASSERT_EQ(r.status, 0) << r.output;
                EXPECT_TRUE(noticeShown(d.dump("first.json"), c.screen)) << r.output;
                EXPECT_EQ(contents(d), before) << "the rating panel's reset is not saved either";
            }
            const RunResult r = d.run(script, {"--frames", "40"});
            ASSERT_EQ(r.status, 0) << r.output;
            const json dump = d.dump("first.json");
            EXPECT_FALSE(noticeShown(dump, c.screen));
            EXPECT_FALSE(object(dump, c.screen + "/SavingNotice").is_null());
        }
    }
}

// A copy of the game playing on in the background until it is killed.
struct RunningCopy {
    explicit RunningCopy(const Driver& d) {
        const std::string log = d.file("first-copy.log");
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        const std::string data = d.dataDir();
        std::vector<std::string> args = {GLOWCRATER_BINARY, "--headless", "--data-dir", data,
                                         "--frames",        "100000000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&io);
        // Its first scene is logged as loaded a moment before the game claims the folder: wait
        // for the lock itself, however slow a loaded machine makes the start.
        for (int i = 0; i < 1000 && !holdsFolder(d); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(holdsFolder(d)) << engine::files::read(log).value_or("");
    }
    ~RunningCopy() { kill(); }
    // By flock (the kernel's list of locks names the holder) or by owner file (once its mark is
    // written).
    bool holdsFolder(const Driver& d) const {
        const std::string mark = "pid " + std::to_string(pid) + "\n";
        if (engine::files::read(dataFolder(d) + "/.lock.owner").value_or("").find(mark) == 0) {
            return true;
        }
        std::ifstream locks("/proc/locks");
        const std::string holder = " " + std::to_string(pid) + " ";
        for (std::string line; std::getline(locks, line);) {
            if (line.find("FLOCK") != std::string::npos && line.find(holder) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }
    pid_t pid = 0;
};

TEST(SecondCopyTest, TwoRealCopiesOnOneFolderOnlyTheFirstSavesEvenAfterItWasKilled) {
    for (Holder holder : {Holder::Flock, Holder::OwnerFile}) {
        SCOPED_TRACE(holder == Holder::Flock ? "flock" : "owner file");
        Driver d;
        writeSave(d.dataDir(), "{}");
        if (holder == Holder::OwnerFile) fs::create_directory(dataFolder(d) + "/.lock");
        const std::vector<json> accept = {
            {{"frame", 20}, {"dump", "panel.json"}},
            {{"frame", 21}, {"tap", "PrivacyScript.AcceptPrivacyPolicy"}}};
        RunningCopy first(d);
        const auto before = contents(d);
        if (holder == Holder::OwnerFile) {
            EXPECT_NE(engine::files::read(dataFolder(d) + "/.lock.owner")
                          .value_or("")
                          .find("pid " + std::to_string(first.pid) + "\n"),
                      std::string::npos);
        }
        RunResult r = d.run(accept, {"--frames", "30"});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(noticeShown(d.dump("panel.json"), "Canvas/PrivacyPanel"));
        EXPECT_EQ(contents(d), before);

        // Killed, the first copy leaves its owner file behind; its process is gone, so the
        // next copy takes the folder.
        first.kill();
        r = d.run(accept, {"--frames", "30"});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(noticeShown(d.dump("panel.json"), "Canvas/PrivacyPanel"));
        const auto save = engine::files::read(savePath(d.dataDir()));
        EXPECT_EQ(json::parse(save.value())["privacyPolicyAccepted"], true);
    }
}

TEST(SecondCopyTest, ASecondCopyWritesNoFileOfTheDataFolder) {
    for (Holder holder : {Holder::Flock, Holder::OwnerFile}) {
        SCOPED_TRACE(holder == Holder::Flock ? "flock" : "owner file");
        Driver d;
        writeSave(d.dataDir(), json{{"privacyPolicyAccepted", true}, {"bestScore", 7}}.dump());
        OtherCopy other(d, holder);
        ASSERT_EQ(other.result, engine::files::Lock::Result::Taken);
        // Killed writes of the other copy are its own business.
        std::ofstream(dataFolder(d) + "/games-service.json.tmp.Ab12Cd") << "{";
        const auto before = contents(d);
        // The board (the games service's file), the motion setting (the settings file) and
        // the music switch (the save).
        const RunResult r =
            d.run({{{"frame", 90}, {"tap", "GameControler.ClickButtonLeaderboard"}},
                   {{"frame", 100}, {"dump", "board.json"}},
                   {{"frame", 101}, {"key", "back"}},
                   {{"frame", 110}, {"tap", "GameControler.ClickOptionsButton"}},
                   {{"frame", 130}, {"tap", "MotionToggleScript.ClickButtonMotion"}},
                   {{"frame", 135}, {"tap", "OptionsScript.ClickButtonMusic"}},
                   {{"frame", 140}, {"dump", "options.json"}}},
                  {"--frames", "140"});
        ASSERT_EQ(r.status, 0) << r.output;
        const json board = d.dump("board.json");
        EXPECT_EQ(object(board, "GamesServiceLeaderboard/Panel/Row0/Score")["text"], "7");
        const json options = d.dump("options.json");
        EXPECT_EQ(fields(options, "Variables", "Variables")["playMusic"], false);
        EXPECT_EQ(fields(options, "Settings", "SettingsScript")["reducedMotion"], true);
        EXPECT_EQ(contents(d), before);
    }
}

TEST(SecondCopyTest, WhereOnlyTheOwnerFileLocksTheFolderOneCopySavesAndItsFileGoesWithIt) {
    Driver d;
    writeSave(d.dataDir(), "{}");
    fs::create_directory(dataFolder(d) + "/.lock");
    const std::string ownerFile = dataFolder(d) + "/.lock.owner";
    // Left by a copy that was killed: its process is gone.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    std::ofstream(ownerFile) << "pid " << gone << "\nstarted 1\nboot -\n";
    std::ofstream(dataFolder(d) + "/games-service.json.tmp.Ab12Cd") << "{";

    const RunResult r = d.run({{{"frame", 20}, {"dump", "panel.json"}},
                               {{"frame", 21}, {"tap", "PrivacyScript.AcceptPrivacyPolicy"}},
                               {{"frame", 30}, {"dump", "play.json"}}},
                              {"--frames", "30"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(noticeShown(d.dump("panel.json"), "Canvas/PrivacyPanel"));
    EXPECT_FALSE(noticeShown(d.dump("play.json"), "CanvasStart"));
    const auto save = engine::files::read(savePath(d.dataDir()));
    EXPECT_EQ(json::parse(save.value())["privacyPolicyAccepted"], true);
    EXPECT_FALSE(fs::exists(ownerFile)) << "removed as the copy quits";
    EXPECT_FALSE(fs::exists(dataFolder(d) + "/games-service.json.tmp.Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(dataFolder(d) + "/.lock"));
}

// A run the second copy plays to its end is kept nowhere for the board either; the only copy
// keeps the same run.
TEST(SecondCopyTest, ASecondCopyKeepsNoFinishedRun) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    // A run without steering: the alien rides the middle until a burning floor reaches it.
    const std::vector<json> script = {
        {{"frame", 60}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 62}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}},
    };
    const std::vector<std::string> args = {"--frames", "1200", "--runs-out", d.file("runs")};
    {
        OtherCopy other(d, Holder::Flock);
        ASSERT_EQ(other.result, engine::files::Lock::Result::Taken);
        const RunResult r = d.run(script, args);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("the run is not kept: this copy of the game does not save"),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(d.file("runs")));
    }
    const RunResult r = d.run(script, args);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(d.file("runs/run-1.gcrun"))) << r.output;
}

}  // namespace
