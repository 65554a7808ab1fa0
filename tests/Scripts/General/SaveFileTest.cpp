// The save record, its file, and what the state makes of damaged or older files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "Fixtures.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameInfos.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

// The tests save or plant one record file in a temporary folder, go through DataSaver, and check
// what loads, what is logged and which files remain on disk. SetUp points DataSaver's shared path
// at that folder and empties the shared log, so log checks see only what the test caused. Most
// damage tests plant text with writeRaw, which bypasses saveData and can therefore hold anything.
// They load before they save, because they check both what was read and what the first save then
// does with the old file.
struct SaveFileTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        DataSaver::SetPersistentDataPath(dir.path);
    }
    void writeRaw(const std::string& text) { writeDataFile(dir.path, "save.txt", text); }
    TempDir dir;
};

TEST_F(SaveFileTest, RoundTripCreatesFolderAndKeepsMemberOrder) {
    GameInfos g;
    g.bestScore = 42;
    g.quelAlien = 30;
    // Three entries are enough here: the record keeps lists at whatever length they have, and the
    // comparison after loading would fail if they were padded to the roster.
    g.alienLocked = {false, true, false};
    g.privacyPolicyAccepted = true;
    g.rateCount = 2;
    g.playSounds = false;
    g.achievementsScore = {true, false, false};
    DataSaver::saveData(g, "save");
    const auto text = engine::files::read(dir.path + "/data/save.txt");
    ASSERT_TRUE(text);
    // ordered_json keeps members in file order. The plain json type sorts its keys, so it could
    // not show a change in the order of writing.
    const auto j = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // playMusic was not set above, yet it is expected: members at their defaults are written too.
    EXPECT_EQ(keys, (std::vector<std::string>{"bestScore", "quelAlien", "alienLocked",
                                              "privacyPolicyAccepted", "rateCount", "playMusic",
                                              "playSounds", "achievementsScore"}));
    EXPECT_NE(text->find('\n'), std::string::npos);  // laid out for reading
    EXPECT_EQ(DataSaver::loadData<GameInfos>("save"), g);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveFileTest, MissingFolderOrFileIsNoneAndSilent) {
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
    // The first load had no data folder at all. This one finds the folder but no file, and must
    // answer the same way.
    std::filesystem::create_directories(dir.path + "/data");
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
    EXPECT_FALSE(DataSaver::deleteData("save"));
    // A missing file is the normal state of a fresh installation, so neither loading nor deleting
    // it may log anything.
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveFileTest, MissingMembersKeepDefaults) {
    // One list is present but empty, the other is absent. Both load as empty, since filling lists
    // up to the roster is not done at this level.
    writeRaw(R"({"bestScore": 7, "alienLocked": []})");
    const auto g = DataSaver::loadData<GameInfos>("save");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bestScore, 7);
    EXPECT_TRUE(g->alienLocked.empty());
    EXPECT_TRUE(g->achievementsScore.empty());
    EXPECT_TRUE(g->playMusic);
    EXPECT_TRUE(g->playSounds);
}

// Every member that can be read keeps its value, each mended one says so, and nothing of the
// file is lost at the first save: a file that is not taken whole is set aside first, one the
// system refuses us is never replaced.
TEST_F(SaveFileTest, DamagedFilesKeepWhatCanBeReadAndLoseNothingAtTheFirstSave) {
    // Starts from a default record and changes only what the case names, so an expected value also
    // demands that the members left unnamed are at their defaults.
    auto record = [](auto change) {
        GameInfos g;
        change(g);
        return std::optional<GameInfos>(g);
    };
    const std::optional<GameInfos> none;
    struct Case {
        std::string text;
        std::optional<GameInfos> loaded;
        // Counts members, not values: the alienLocked list with three bad entries gives one
        // warning, and achievementsScore in the same file gives the second.
        int mended;         // "Repaired Data from" warnings
        const char* says;   // a warning that must be there
        int readFault = 0;  // the read fails with this errno
    };
    // The numbers trace the mending rule: 4.7 becomes 5, 42.5 lies exactly between two whole
    // numbers and becomes 42, and 99999999999 is clamped to 2147483647. Clamped or rounded values
    // still count as mended, so the old file is set aside even though a usable number came out of
    // it.
    const Case cases[] = {
        // Not parseable, or no record: nothing loads.
        {"", none, 0, "is not a JSON object"},
        {"{\"bestScore\": 12, \"quelAl", none, 0, "is not a JSON object"},  // cut by a crash
        {"not json at all", none, 0, "is not a JSON object"},
        {"[1, 2, 3]", none, 0, "is not a JSON object"},
        // One member wrong: the others stand.
        {R"({"bestScore": 42, "quelAlien": 3, "playMusic": 1, "playSounds": false})",
         record([](GameInfos& g) { g.bestScore = 42, g.quelAlien = 3, g.playSounds = false; }), 1,
         "playMusic was 1: it takes true"},
        {R"({"bestScore": 42.0, "rateCount": 2})",
         record([](GameInfos& g) { g.bestScore = 42, g.rateCount = 2; }), 1,
         "bestScore was 42.0: it takes 42"},
        // Not whole: the nearest whole number, an exact half toward zero.
        {R"({"bestScore": 42.5, "quelAlien": 4.7})",
         record([](GameInfos& g) { g.bestScore = 42, g.quelAlien = 5; }), 2, "it takes 42"},
        // Beyond 32 bits: clamped.
        {R"({"rateCount": 2147483648, "bestScore": 99999999999})",
         record([](GameInfos& g) { g.rateCount = 2147483647, g.bestScore = 2147483647; }), 2,
         "rateCount was 2147483648: it takes 2147483647"},
        {R"({"rateCount": 18446744073709551615, "bestScore": -99999999999})",
         record([](GameInfos& g) { g.rateCount = 2147483647, g.bestScore = -2147483647 - 1; }), 2,
         "it takes -2147483648"},
        // Nothing usable: the default.
        {R"({"bestScore": "42", "quelAlien": 2})", record([](GameInfos& g) { g.quelAlien = 2; }), 1,
         "bestScore was \"42\", not a number: it keeps its default 0"},
        {R"({"privacyPolicyAccepted": "yes", "playSounds": 0, "playMusic": 2})",
         record([](GameInfos& g) { g.playSounds = false; }), 3, "playSounds was 0: it takes false"},
        // Lists keep their readable entries; the others are as a fresh installation has them.
        {R"({"alienLocked": [false, 3, 0, "x", true], "achievementsScore": [true, 1, null]})",
         record([](GameInfos& g) {
             // Entries 0 and 1 can stand for false and true, other values cannot. So 3 and "x"
             // fall back to true, a locked alien, while 0 becomes false; below, 1 becomes true and
             // null falls back to false, an achievement not done.
             g.alienLocked = {false, true, false, true, true};
             g.achievementsScore = {true, true, false};
         }),
         2,
         "alienLocked was a list with entries that are not true or false: [1] 3 takes its "
         "default true, [2] 0 takes false, [3] \"x\" takes its default true"},
        {R"({"alienLocked": {"0": false}, "bestScore": 5})",
         record([](GameInfos& g) { g.bestScore = 5; }), 1,
         "alienLocked was {\"0\":false}, not a "
         "list"},
        // Kept from us by its permissions: nothing loads and nothing replaces it.
        {R"({"bestScore": 42})", none, 0, "Kept As It Is", EACCES},
        {R"({"bestScore": 42})", none, 0, "Error: Input/output error", EIO},
        // Sound: as it is, silently, and replaced as ever.
        {R"({"bestScore": 42, "alienLocked": [false, true]})", record([](GameInfos& g) {
             // A list of two stays a list of two: being short is not damage and brings no warning.
             g.bestScore = 42, g.alienLocked = {false, true};
         }),
         0, nullptr},
    };
    const std::string path = dir.path + "/data/save.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.readFault ? " (read fails)" : ""));
        engine::Log::clear();
        // Removes the whole folder, since a set-aside copy from the case before would be counted
        // in this one.
        std::filesystem::remove_all(dir.path + "/data");
        writeRaw(c.text);
        // The fault covers the load only. It is lifted before the save, so a file that is still
        // left alone afterwards shows that the refused load is remembered.
        engine::files::injectReadFault(c.readFault);
        const auto loaded = DataSaver::loadData<GameInfos>("save");
        engine::files::injectReadFault(0);
        EXPECT_EQ(loaded, c.loaded);
        int mended = 0;
        for (const auto& l : engine::Log::lines()) {
            // rfind with position 0 matches only at the start of the line, and the true or false
            // result adds 1 or 0.
            mended += l.text.rfind("Repaired Data from: ", 0) == 0;
        }
        EXPECT_EQ(mended, c.mended);
        if (c.says) {
            EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, c.says));
        } else {
            // Without an expected warning the log must be empty at every level, not merely free of
            // warnings.
            EXPECT_TRUE(engine::Log::lines().empty());
        }

        GameInfos next;
        next.bestScore = 7;
        DataSaver::saveData(next, "save");
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path + "/data")) {
            const std::string name = e.path().filename().string();
            // Only the prefix is compared, because the name goes on after it.
            if (name.rfind("save.txt.damaged-", 0) == 0) aside.push_back(e.path().string());
        }
        // A refused file keeps its old text, so the checks below, which expect the new record at
        // this path, do not apply. EIO does not take this branch: that file is set aside and
        // replaced.
        if (c.readFault == EACCES) {
            EXPECT_EQ(engine::files::read(path).value(), c.text) << "never replaced";
            EXPECT_TRUE(aside.empty());
            continue;
        }
        EXPECT_EQ(DataSaver::loadData<GameInfos>("save"), next);
        // Whole means loaded with nothing mended. A file that gave no record and a file with one
        // mended member are treated alike: one copy is set aside.
        const bool whole = c.loaded && c.mended == 0;
        ASSERT_EQ(aside.size(), whole ? 0u : 1u);
        if (!whole) {
            EXPECT_EQ(engine::files::read(aside[0]).value(), c.text) << "set aside first";
        }
    }
}

TEST_F(SaveFileTest, ASaveOfMode000IsNeverReplaced) {
    // Root bypasses permission bits, so the load would succeed and the test would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    writeRaw(R"({"bestScore": 42})");
    const std::string path = dir.path + "/data/save.txt";
    chmod(path.c_str(), 0);
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
    // Replacing a file by rename needs rights on the folder, not on the file, so mode 000 alone
    // would not stop this save. DataSaver itself has to hold back.
    DataSaver::saveData(GameInfos{}, "save");
    // Readable again only so that the next line can compare the contents.
    chmod(path.c_str(), 0600);
    EXPECT_EQ(engine::files::read(path).value(), R"({"bestScore": 42})");
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "plays on without saving it"));
}

TEST_F(SaveFileTest, OversizedOrIrregularFilesAreSetAsideBeforeTheSave) {
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder at the path" : "a file past the bound");
        std::filesystem::remove_all(dir.path + "/data");
        const std::string path = dir.path + "/data/save.txt";
        if (folder) {
            // Makes save.txt itself a folder, along with its parents.
            std::filesystem::create_directories(path);
        } else {
            // One byte more than the bound, the smallest size that is too large.
            writeRaw(std::string(DataSaver::kMaxFileBytes + 1, ' '));
        }
        EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
        DataSaver::saveData(GameInfos{}, "save");
        EXPECT_EQ(DataSaver::loadData<GameInfos>("save"), GameInfos{});
        // Two entries: the new save and what stood at its path before. The empty braces are the
        // end iterator.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path + "/data"), {}), 2);
    }
}

TEST_F(SaveFileTest, DeleteRemovesTheFile) {
    DataSaver::saveData(GameInfos{}, "save");
    // The result tells a removed file from a missing one, for which deleteData answers false.
    EXPECT_TRUE(DataSaver::deleteData("save"));
    EXPECT_FALSE(DataSaver::loadData<GameInfos>("save"));
}

TEST_F(SaveFileTest, FailedWriteLogsBackslashPathAndKeepsOldFile) {
    GameInfos g;
    g.bestScore = 5;
    // This good save provides the old file that must survive. It logs nothing, so the failure's
    // lines start at index 0.
    DataSaver::saveData(g, "save");
    // A rename that fails, whoever runs the test.
    engine::files::injectWriteFault(engine::files::WriteStep::Rename, EIO);
    g.bestScore = 6;
    DataSaver::saveData(g, "save");
    // The fault is process-wide and would reach later tests. It is lifted before the assertions,
    // as a failing ASSERT leaves the test at once.
    engine::files::injectWriteFault(engine::files::WriteStep::None);
    std::string shown = dir.path + "/data/save.txt";
    // Only the logged path has backslashes; the file on disk is still reached with forward
    // slashes.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    ASSERT_GE(engine::Log::lines().size(), 2u);
    EXPECT_EQ(engine::Log::lines()[0].text, "Failed To PlayerInfo Data to: " + shown);
    EXPECT_EQ(engine::Log::lines()[1].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(DataSaver::loadData<GameInfos>("save")->bestScore, 5);
}

}  // namespace
