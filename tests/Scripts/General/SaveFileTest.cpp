// The save record, its file, and what the state makes of damaged or older files.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameInfos.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

struct SaveFileTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        DataSaver::SetPersistentDataPath(dir.path);
    }
    void writeRaw(const std::string& text) {
        std::filesystem::create_directories(dir.path + "/data");
        std::ofstream(dir.path + "/data/save.txt") << text;
    }
    TempDir dir;
};

TEST_F(SaveFileTest, RoundTripCreatesFolderAndKeepsMemberOrder) {
    GameInfos g;
    g.bestScore = 42;
    g.quelAlien = 30;
    g.alienLocked = {false, true, false};
    g.privacyPolicyAccepted = true;
    g.rateCount = 2;
    g.playSounds = false;
    g.achievementsScore = {true, false, false};
    DataSaver::saveData(g, "save");
    const auto text = engine::files::read(dir.path + "/data/save.txt");
    ASSERT_TRUE(text);
    const auto j = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"bestScore", "quelAlien", "alienLocked",
                                              "privacyPolicyAccepted", "rateCount", "playMusic",
                                              "playSounds", "achievementsScore"}));
    EXPECT_NE(text->find('\n'), std::string::npos);  // laid out for reading
    EXPECT_EQ(DataSaver::loadData<GameInfos>("save"), g);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveFileTest, MissingFolderOrFileIsNoneAndSilent) {
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
    std::filesystem::create_directories(dir.path + "/data");
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
    EXPECT_FALSE(DataSaver::deleteData("save"));
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveFileTest, MissingMembersKeepDefaults) {
    writeRaw(R"({"bestScore": 7, "alienLocked": []})");
    const auto g = DataSaver::loadData<GameInfos>("save");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bestScore, 7);
    EXPECT_TRUE(g->alienLocked.empty());
    EXPECT_TRUE(g->achievementsScore.empty());
    EXPECT_TRUE(g->playMusic);
    EXPECT_TRUE(g->playSounds);
}

TEST_F(SaveFileTest, DamagedFilesLoadAsNoneWithAWarning) {
    const char* damaged[] = {
        "",
        "{\"bestScore\": 12, \"quelAl",  // truncated by a crash
        "not json at all",
        "[1, 2, 3]",                     // JSON but not a record
        "{\"bestScore\": \"twelve\"}",   // wrong type
        "{\"alienLocked\": [true, 3]}",  // a list holding a non-bool
        "{\"playMusic\": 1}",
        "{\"bestScore\": 99999999999}",           // outside 32 bits
        "{\"rateCount\": 18446744073709551615}",  // would read as -1 if taken as signed
    };
    for (const char* text : damaged) {
        engine::Log::clear();
        writeRaw(text);
        EXPECT_FALSE(DataSaver::loadData<GameInfos>("save")) << text;
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Failed To Load Data from: "))
            << text;
    }
}

TEST_F(SaveFileTest, DeleteRemovesTheFile) {
    DataSaver::saveData(GameInfos{}, "save");
    EXPECT_TRUE(DataSaver::deleteData("save"));
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
}

TEST_F(SaveFileTest, FailedWriteLogsBackslashPathAndKeepsOldFile) {
    GameInfos g;
    g.bestScore = 5;
    DataSaver::saveData(g, "save");
    // A rename that fails, whoever runs the test.
    engine::files::injectWriteFault(engine::files::WriteStep::Rename, EIO);
    g.bestScore = 6;
    DataSaver::saveData(g, "save");
    engine::files::injectWriteFault(engine::files::WriteStep::None);
    std::string shown = dir.path + "/data/save.txt";
    std::replace(shown.begin(), shown.end(), '/', '\\');
    ASSERT_GE(engine::Log::lines().size(), 2u);
    EXPECT_EQ(engine::Log::lines()[0].text, "Failed To PlayerInfo Data to: " + shown);
    EXPECT_EQ(engine::Log::lines()[1].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(DataSaver::loadData<GameInfos>("save")->bestScore, 5);
}

}  // namespace
