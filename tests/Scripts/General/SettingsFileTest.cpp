// The settings file beside the save file: its two members, damaged files, and that the save
// record keeps its own members only.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "Fixtures.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameSettings.h"
#include "Scripts/General/SettingsScript.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

// The tests put GameSettings through the same DataSaver calls as the save record, under the name
// SettingsScript gives the file. SetUp points DataSaver at a temporary folder and clears the
// shared log; writeRaw plants text as it stands, and path() finds the result on disk. The damage
// test loads first and saves second, then checks the warning, the file now at the path and any
// copy set aside.
struct SettingsFileTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        DataSaver::SetPersistentDataPath(dir.path);
    }
    std::string path() const { return dataFile(dir.path, fileName); }
    void writeRaw(const std::string& text) { writeDataFile(dir.path, fileName, text); }
    // DataSaver takes the bare name and adds the extension itself, while the helpers that touch
    // the disk need the full file name.
    const std::string fileName = std::string(SettingsScript::kFileName) + ".txt";
    TempDir dir;
};

TEST_F(SettingsFileTest, RoundTripWritesBothMembersInOrder) {
    // Both values differ from their default of false, so a member that was not written or not read
    // would show up in the comparison.
    DataSaver::saveData(GameSettings{true, true}, SettingsScript::kFileName);
    const auto text = engine::files::read(path());
    ASSERT_TRUE(text);
    const auto j = nlohmann::ordered_json::parse(*text);
    // With exactly two members, checking the first key is enough to fix the order of both.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.begin().key(), "reducedMotion");
    EXPECT_EQ((GameSettings{true, true}),
              DataSaver::loadData<GameSettings>(SettingsScript::kFileName));
    // Nothing is left behind by the crash-safe write.
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

TEST_F(SettingsFileTest, DamagedOrPartialFilesKeepWhatCanBeReadAndLoseNothing) {
    struct Case {
        const char* text;
        std::optional<GameSettings> loaded;
        const char* says;  // the warning, or none for a file taken whole
        bool setAside;     // before the first save
        int readFault = 0;
    };
    // A missing member takes its default and an unknown one such as "later" is ignored; neither is
    // damage, so there is no warning and no copy. A value of the wrong kind is damage even when
    // its meaning is clear: 1 becomes true and 0.0 becomes false, but the file is still set aside.
    // "on" has no such reading and gives the default, while the other member stands.
    const Case cases[] = {
        {"{\"reducedMotion\": true}", GameSettings{true, false}, nullptr, false},
        {"{\"firePassed\": true, \"later\": 3}", GameSettings{false, true}, nullptr, false},
        {"{}", GameSettings{}, nullptr, false},
        {"{\"reducedMotion\": 1, \"firePassed\": true}", GameSettings{true, true},
         "reducedMotion was 1: it takes true", true},
        {"{\"reducedMotion\": true, \"firePassed\": 0.0}", GameSettings{true, false},
         "firePassed was 0.0: it takes false", true},
        {"{\"reducedMotion\": \"on\", \"firePassed\": true}", GameSettings{false, true},
         "reducedMotion was \"on\", not true or false: it keeps its default false", true},
        {"[true, true]", std::nullopt, "is not a JSON object", true},
        {"{\"firePassed\": tr", std::nullopt, "is not a JSON object", true},
        {"{\"firePassed\": true}", std::nullopt, "Kept As It Is", false, EACCES},
        {"{\"firePassed\": true}", std::nullopt, "Error: Input/output error", true, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::clear();
        // Clears out copies set aside by the case before, which would spoil the count below.
        std::filesystem::remove_all(dir.path + "/data");
        writeRaw(c.text);
        engine::files::injectReadFault(c.readFault);
        EXPECT_EQ(DataSaver::loadData<GameSettings>(SettingsScript::kFileName), c.loaded);
        // Lifted before the save and the direct reads below, which must reach the real file.
        engine::files::injectReadFault(0);
        if (c.says) {
            EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, c.says));
        } else {
            EXPECT_TRUE(engine::Log::lines().empty());
        }
        DataSaver::saveData(GameSettings{true, true}, SettingsScript::kFileName);
        const auto after = engine::files::read(path()).value();
        // One comparison checks both directions: with EACCES the old text must still be there, and
        // in the other cases it must be gone.
        EXPECT_EQ(after == c.text, c.readFault == EACCES) << "replaced unless kept from us";
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path + "/data")) {
            if (e.path().string().rfind(path() + ".damaged-", 0) == 0) {
                ++aside;
                // The copy must match byte for byte, including the parts that could not be read as
                // settings.
                EXPECT_EQ(engine::files::read(e.path().string()).value(), c.text);
            }
        }
        // A file taken whole is simply replaced, and a refused one stays where it is, so neither
        // leaves a copy.
        EXPECT_EQ(aside, c.setAside ? 1 : 0);
    }
}

}  // namespace
