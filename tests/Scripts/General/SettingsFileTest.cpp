// The settings file beside the save file: its two members, damaged files, and that the save
// record keeps its own members only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameSettings.h"
#include "Scripts/General/SettingsScript.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

struct SettingsFileTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        DataSaver::SetPersistentDataPath(dir.path);
    }
    std::string path() const { return dir.path + "/data/" + SettingsScript::kFileName + ".txt"; }
    void writeRaw(const std::string& text) {
        std::filesystem::create_directories(dir.path + "/data");
        std::ofstream(path()) << text;
    }
    TempDir dir;
};

TEST_F(SettingsFileTest, RoundTripWritesBothMembersInOrder) {
    DataSaver::saveData(GameSettings{true, true}, SettingsScript::kFileName);
    const auto text = engine::files::read(path());
    ASSERT_TRUE(text);
    const auto j = nlohmann::ordered_json::parse(*text);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.begin().key(), "reducedMotion");
    EXPECT_EQ((GameSettings{true, true}),
              DataSaver::loadData<GameSettings>(SettingsScript::kFileName));
    // Nothing is left behind by the crash-safe write.
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

TEST_F(SettingsFileTest, DamagedOrPartialFilesGiveDefaultsOrKeepWhatIsThere) {
    struct Case {
        const char* text;
        std::optional<GameSettings> loaded;
    };
    const Case cases[] = {
        {"{\"reducedMotion\": true}", GameSettings{true, false}},
        {"{\"firePassed\": true, \"later\": 3}", GameSettings{false, true}},
        {"{}", GameSettings{}},
        {"{\"reducedMotion\": 1}", std::nullopt},
        {"[true, true]", std::nullopt},
        {"{\"firePassed\": tr", std::nullopt},
    };
    for (const Case& c : cases) {
        engine::Log::clear();
        writeRaw(c.text);
        EXPECT_EQ(DataSaver::loadData<GameSettings>(SettingsScript::kFileName), c.loaded) << c.text;
        EXPECT_EQ(engine::Log::lines().empty(), c.loaded.has_value()) << c.text;
    }
}

}  // namespace
