// Claiming the data folder: one copy of the game saves there, a second one is refused, and the
// copy that has it clears what killed writes left behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameSettings.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
namespace fs = std::filesystem;

struct DataFolderClaimTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        DataSaver::SetPersistentDataPath(dir.path);
        fs::create_directories(folder());
    }
    void TearDown() override {
        engine::files::injectLockFault(0);
        // Let go of the folder before it is removed.
        DataSaver::SetPersistentDataPath("");
    }
    std::string folder() const { return dir.path + "/data"; }
    void plant(const std::string& name) const { std::ofstream(folder() + "/" + name) << "x"; }
    bool has(const std::string& name) const { return fs::exists(folder() + "/" + name); }
    TempDir dir;
};

TEST_F(DataFolderClaimTest, TheCopyThatHoldsTheFolderRemovesEveryFilesKilledWrites) {
    const char* left[] = {"com.vostel.glowcrater.txt.tmp.a1B2c3", "games-service.json.tmp.Zx09Qw",
                          "com.vostel.glowcrater.settings.txt.tmp.000000"};
    const char* kept[] = {"games-service.json", "notes.tmp.txt", "games-service.json.tmp.short",
                          "other.tmp.toolong1"};
    for (const char* name : left) plant(name);
    for (const char* name : kept) plant(name);
    // A link that only looks like a temporary, and what it points at, stay.
    const std::string outside = dir.path + "/outside";
    plant("../outside");
    fs::create_symlink(outside, folder() + "/save.txt.tmp.LINKED");

    // While another copy holds it, nothing is touched.
    {
        engine::files::Lock other;
        ASSERT_EQ(other.take(folder() + "/.lock"), engine::files::Lock::Result::Taken);
        EXPECT_FALSE(DataSaver::ClaimDataFolder());
        for (const char* name : left) EXPECT_TRUE(has(name)) << name;
    }
    EXPECT_TRUE(DataSaver::ClaimDataFolder());
    for (const char* name : left) EXPECT_FALSE(has(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(has(name)) << name;
    EXPECT_TRUE(fs::is_symlink(folder() + "/save.txt.tmp.LINKED"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(DataFolderClaimTest, WithoutFlockASecondCopyIsStillRefusedAndWritesNothing) {
    engine::files::injectLockFault(ENOLCK);
    engine::files::Lock other;
    ASSERT_EQ(other.take(folder() + "/.lock"), engine::files::Lock::Result::Taken);
    ASSERT_TRUE(other.byOwnerFile());

    EXPECT_FALSE(DataSaver::ClaimDataFolder());
    EXPECT_TRUE(DataSaver::AnotherCopyHoldsFolder());
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "plays without saving"));
    DataSaver::saveData(GameSettings{true, true}, "settings");
    EXPECT_FALSE(has("settings.txt"));

    // Once that copy has gone, the folder is this one's.
    other.release();
    EXPECT_TRUE(DataSaver::ClaimDataFolder());
    EXPECT_FALSE(DataSaver::AnotherCopyHoldsFolder());
    DataSaver::saveData(GameSettings{true, true}, "settings");
    EXPECT_TRUE(has("settings.txt"));
    EXPECT_TRUE(has(".lock.owner"));
}

TEST_F(DataFolderClaimTest, AFolderThatCannotBeLockedAtAllSaysSo) {
    engine::files::injectLockFault(ENOLCK);
    fs::create_directory(folder() + "/.lock.owner");
    EXPECT_TRUE(DataSaver::ClaimDataFolder());
    EXPECT_FALSE(DataSaver::AnotherCopyHoldsFolder());
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Cannot lock"));
}

}  // namespace
