// The process-wide state: aspect adaptation, roster, scoring, rate counter and saving.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Fixtures.h"
#include "Scripts/General/Variables.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

// Building a World is one launch of the game: it sets up an engine with a given screen and data
// folder, then loads a scene whose only object carries Variables. The save is read during that
// construction, so a test must plant its file, read fault or lock beforehand. Tests then change
// state through Variables and compare it with the file on disk, where some calls save at once and
// others wait for SaveGame. Destroying a World and building another on the same folder stands for
// the next launch.
struct World {
    World(const std::string& dataDir, int w = 1080, int h = 2160, float dpi = 420.f)
        : engine(quietConfig({w, h, dpi})) {
        // Has to come before loadNow, which creates Variables and with it reads the save from this
        // folder.
        engine.platform().setDataPath(dataDir);
        engine.registerScene(
            "T", [](engine::Scene& s) { s.createObject("Variables").addComponent<Variables>(); });
        engine.scenes().loadNow("T");
    }
    Variables& v() { return *Variables::instance; }
    engine::Engine engine;
};

struct VariablesTest : ::testing::Test {
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    // The leading colons reach the free function; without them the member would hide it, and the
    // call would not find the version that takes a folder.
    std::string savePath() const { return ::savePath(dir.path); }
    void writeSave(const std::string& text) { ::writeSave(dir.path, text); }
    nlohmann::ordered_json readSave() {
        // value() throws when no file was written, so a missing save fails the test instead of
        // reading as an empty record.
        return nlohmann::ordered_json::parse(engine::files::read(savePath()).value());
    }
    TempDir dir;
};

TEST_F(VariablesTest, AspectAdaptationWorkedValues) {
    struct Case {
        int w, h;
        // The expected values fit one rule: the view is at least 63 wide and 126 high, and the
        // longer side of the screen stretches one of them. At 9:16 the width is 126 * 9 / 16 =
        // 70.875, the page scale 70.875 / 63 = 1.125 and the page distance 46 * 1.125 = 51.75. At
        // 9:19.5 the width stays 63 and the height is 63 * 19.5 / 9 = 136.5. The height stops at
        // 147, which is 63 * 21 / 9.
        float width, height, pageScale, pageDistance;
    } cases[] = {
        {900, 1600, 70.875f, 126.f, 1.125f, 51.75f},  // 9:16
        {900, 1950, 63.f, 136.5f, 1.f, 46.f},         // 9:19.5
        {900, 1200, 94.5f, 126.f, 1.5f, 69.f},        // 3:4
        {1080, 2160, 63.f, 126.f, 1.f, 46.f},         // exactly 1:2
        {1000, 1000, 126.f, 126.f, 2.f, 92.f},        // square: wider, height stays
        {900, 2100, 63.f, 147.f, 1.f, 46.f},          // 9:21, the tallest
        {10, 20000, 63.f, 147.f, 1.f, 46.f},          // taller: letterboxed to 9:21
    };
    for (const Case& c : cases) {
        // Each case gets its own launch, since the screen size is passed in when the engine is
        // built.
        World world(dir.path, c.w, c.h);
        EXPECT_FLOAT_EQ(world.v().GetGameWidth(), c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(world.v().GetGameHeight(), c.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(world.v().GetPageScale(), c.pageScale) << c.w << "x" << c.h;
        EXPECT_NEAR(world.v().GetEspaceEntrePages(), c.pageDistance, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(VariablesTest, FreshInstallationAndEngineSettings) {
    World world(dir.path);
    Variables& v = world.v();
    // Alien 0 is the one open at the start, and it is also the one selected.
    EXPECT_EQ(v.GetCombienAliensUnlocked(), 1);
    EXPECT_EQ(v.GetQuelAlien(), 0);
    EXPECT_FALSE(v.IsAlienLocked(0));
    EXPECT_TRUE(v.IsAlienLocked(1));
    EXPECT_TRUE(v.IsPlayMusic());
    EXPECT_TRUE(v.IsPlaySounds());
    EXPECT_EQ(v.GetBestScore(), 0);
    EXPECT_FALSE(v.IsPrivacyPolicyAccepted());
    EXPECT_EQ(world.engine.time().targetFrameRate, 60);
    // This is 1/60 as a float, one physics step for each frame at the target rate.
    EXPECT_FLOAT_EQ(world.engine.time().fixedDeltaTime, 0.016666668f);
    EXPECT_EQ(v.GetAlienColor(23), engine::Color::bytes(153, 215, 11));
    EXPECT_EQ(v.GetAlienColor(24), engine::Color::bytes(255, 201, 14));
    EXPECT_EQ(v.GetAlienColor(95), engine::Color::bytes(255, 130, 170));
    EXPECT_FALSE(engine::files::exists(savePath()));  // nothing is written until a change
    // Kept across loads, and a second copy refuses itself.
    world.engine.scenes().loadNow("T");
    world.engine.frame(1.f / 60.f);
    // Compared by address: the object from the first load must still be the instance, or scores
    // and switches held in memory would be lost at a scene change.
    EXPECT_EQ(Variables::instance, &v);
}

TEST_F(VariablesTest, FreshSaveHoldsTheWholeRecord) {
    World world(dir.path);
    // Saves by itself, without a call to SaveGame.
    world.v().AcceptPrivacyPolicy();
    const auto j = readSave();
    // All eight members are written, although only one was changed.
    EXPECT_EQ(j.size(), 8u);
    EXPECT_EQ(j["bestScore"], 0);
    EXPECT_EQ(j["quelAlien"], 0);
    EXPECT_EQ(j["alienLocked"].get<std::vector<bool>>(), lockedBut({0}));
    EXPECT_EQ(j["privacyPolicyAccepted"], true);
    EXPECT_EQ(j["rateCount"], 0);
    EXPECT_EQ(j["playMusic"], true);
    EXPECT_EQ(j["playSounds"], true);
    EXPECT_EQ(j["achievementsScore"].get<std::vector<bool>>(), std::vector<bool>(3, false));
}

TEST_F(VariablesTest, ScoreRaisesBestLiveAndRateOncePerLaunch) {
    World world(dir.path);
    Variables& v = world.v();
    // The tenth point is the threshold, so nine are played first to show that nothing moves early.
    for (int i = 0; i < 9; ++i) v.AugmenteScore();
    EXPECT_EQ(v.GetRateCount(), 0);  // a run that stops at 9 raises nothing
    v.AugmenteScore();
    EXPECT_EQ(v.GetBestScore(), 10);
    EXPECT_EQ(v.GetRateCount(), 1);
    // Clears the running score but not the best one, nor the note that this launch has already
    // counted.
    v.ResetScore();
    for (int i = 0; i < 12; ++i) v.AugmenteScore();
    EXPECT_EQ(v.GetRateCount(), 1);  // a second run to 10 in the same launch
    // The best score follows each point past 10 as it is made, not at the end of the run.
    EXPECT_EQ(v.GetBestScore(), 12);
    EXPECT_FALSE(engine::files::exists(savePath()));  // points are saved by the controller
    v.SaveGame();
    EXPECT_EQ(readSave()["bestScore"], 12);
    EXPECT_EQ(readSave()["rateCount"], 1);
}

TEST_F(VariablesTest, OnlineScoreOnlyWhenHigher) {
    World world(dir.path);
    // Equal to the best score of 0, so it is not higher and must not cause a write.
    world.v().SetOnlineScore(0);
    EXPECT_FALSE(engine::files::exists(savePath()));
    // A higher score is taken over and saved at once, unlike points made in play.
    world.v().SetOnlineScore(33);
    EXPECT_EQ(world.v().GetBestScore(), 33);
    EXPECT_EQ(readSave()["bestScore"], 33);
}

TEST_F(VariablesTest, OlderShorterRecordKeepsNewAliensLocked) {
    std::string locked = "[";
    // Even aliens are open and odd ones locked, which gives 24 open out of 48. The comma goes
    // before each entry but the first.
    for (int i = 0; i < 48; ++i) locked += std::string(i ? "," : "") + (i % 2 ? "true" : "false");
    writeSave(R"({"bestScore": 17, "quelAlien": 4, "alienLocked": )" + locked +
              R"(], "privacyPolicyAccepted": true, "rateCount": 1})");
    World world(dir.path);
    Variables& v = world.v();
    EXPECT_EQ(v.GetBestScore(), 17);
    EXPECT_EQ(v.GetQuelAlien(), 4);
    EXPECT_FALSE(v.IsAlienLocked(46));
    EXPECT_TRUE(v.IsAlienLocked(47));
    // The entries the old file lacks are filled in as locked; filling them with false would give
    // new aliens away.
    for (int i = 48; i < 96; ++i) EXPECT_TRUE(v.IsAlienLocked(i)) << i;
    EXPECT_EQ(v.GetCombienAliensUnlocked(), 24);
    EXPECT_TRUE(v.IsPlayMusic());  // missing members keep their defaults
}

TEST_F(VariablesTest, OutOfRosterSelectionAndSurplusEntriesAreSafe) {
    std::string locked = "[";
    // All 120 entries are open, so the count below can only be 96 if the surplus is dropped.
    for (int i = 0; i < 120; ++i) locked += std::string(i ? "," : "") + "false";
    writeSave(R"({"quelAlien": 140, "alienLocked": )" + locked +
              R"(], "achievementsScore": [true, true, true, true, true]})");
    World world(dir.path);
    // A selection outside the roster falls back to alien 0 instead of being used as an index.
    EXPECT_EQ(world.v().GetQuelAlien(), 0);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "not in the roster"));
    EXPECT_EQ(world.v().GetCombienAliensUnlocked(), 96);
    EXPECT_TRUE(world.v().IsAchievementScoreDone(2));
    world.v().SaveGame();
    // The surplus is gone from the next save as well, so the file is back to the sizes the game
    // uses.
    EXPECT_EQ(readSave()["alienLocked"].size(), 96u);
    EXPECT_EQ(readSave()["achievementsScore"].size(), 3u);
}

TEST_F(VariablesTest, ValuesTheGameNeverWritesAreBroughtIntoRange) {
    // Each row is a readable file whose values break a rule of the game. Negative counters become
    // 0, alien 0 is opened again, and a selected alien must be open: number 5 is dropped when
    // entry 5 is true and kept when it is false. The rows without a warning text hold unusual
    // values that are nevertheless valid.
    struct Case {
        const char* file;
        int best, rate, selected;
        bool alien0Locked;
        const char* says;
    } cases[] = {
        {R"({"bestScore": -5})", 0, 0, 0, false, "bestScore -5 is negative"},
        {R"({"rateCount": -1})", 0, 0, 0, false, "rateCount -1 is negative"},
        {R"({"rateCount": 2147483647, "bestScore": 3})", 3, 2147483647, 0, false, nullptr},
        {R"({"alienLocked": [true, true]})", 0, 0, 0, false, "locks alien 0"},
        {R"({"quelAlien": 5, "alienLocked": [false, false, false, false, false, true]})", 0, 0, 0,
         false, "alien 5 is locked"},
        {R"({"quelAlien": 5, "alienLocked": [false, false, false, false, false, false]})", 0, 0, 5,
         false, nullptr},
    };
    for (const Case& c : cases) {
        engine::Log::clear();
        writeSave(c.file);
        World world(dir.path);
        Variables& v = world.v();
        EXPECT_EQ(v.GetBestScore(), c.best) << c.file;
        EXPECT_EQ(v.GetRateCount(), c.rate) << c.file;
        EXPECT_EQ(v.GetQuelAlien(), c.selected) << c.file;
        EXPECT_EQ(v.IsAlienLocked(0), c.alien0Locked) << c.file;
        if (c.says) {
            EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, c.says)) << c.file;
        } else {
            // Only warnings are ruled out here; lines of other levels may appear during a launch.
            for (const auto& l : engine::Log::lines()) {
                EXPECT_NE(l.level, engine::LogLevel::Warning) << c.file << ": " << l.text;
            }
        }
        // The counter's increment stops at the largest value the file holds.
        for (int i = 0; i < 10; ++i) v.AugmenteScore();
        // Ten points in a fresh launch raise the counter once: -1 was mended to 0 and becomes 1.
        // At 2147483647 it stays put, as one more would overflow an int.
        EXPECT_EQ(v.GetRateCount(), c.rate == 2147483647 ? c.rate : c.rate + 1) << c.file;
        v.SaveGame();
        EXPECT_EQ(readSave()["rateCount"], v.GetRateCount()) << c.file;
    }
}

TEST_F(VariablesTest, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
    writeSave(R"({"bestScore": 7})");
    // Another process holds the folder.
    engine::files::Lock other;
    // Taken before the World is built, because Variables tries for the lock during its launch.
    ASSERT_EQ(other.take(dir.path + "/data/.lock"), engine::files::Lock::Result::Taken);
    const std::string before = engine::files::read(savePath()).value();
    {
        // The inner scope ends this launch before the lock is released, so the World built
        // afterwards is a separate attempt.
        World world(dir.path);
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "plays without saving"));
        EXPECT_EQ(world.v().GetBestScore(), 7);  // it still reads the record
        // Both calls would normally save at once, so unchanged bytes show that writing is off for
        // this launch.
        world.v().SetOnlineScore(50);
        world.v().ChangePlayMusic(false);
        EXPECT_EQ(engine::files::read(savePath()).value(), before);
    }
    // Once the other copy is gone, the next launch saves again.
    other.release();
    World world(dir.path);
    world.v().ChangePlayMusic(false);
    EXPECT_EQ(readSave()["playMusic"], false);
}

TEST_F(VariablesTest, FailedSavesKeepTheOldFileAndTheNextGoodOneWrites) {
    World world(dir.path);
    // Leaves a good file on disk for the failing saves to endanger.
    world.v().SetOnlineScore(12);
    const std::string before = engine::files::read(savePath()).value();
    using engine::files::WriteStep;
    // Breaks the write at each of its steps in turn. The old file must survive all of them, which
    // holds only if the new text goes elsewhere until the final rename.
    for (WriteStep step :
         {WriteStep::Open, WriteStep::Write, WriteStep::Fsync, WriteStep::Rename}) {
        // Without this, a warning from the step before would satisfy the check.
        engine::Log::clear();
        engine::files::injectWriteFault(step, ENOSPC);
        world.v().ChangePlaySounds(false);
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Failed To PlayerInfo Data"));
        EXPECT_EQ(engine::files::read(savePath()).value(), before);
    }
    engine::files::injectWriteFault(WriteStep::None);
    // The record in memory outlives the failed saves, so this one writes the best score of 12
    // along with the switch.
    world.v().ChangePlaySounds(true);
    EXPECT_EQ(readSave()["bestScore"], 12);
    EXPECT_EQ(readSave()["playSounds"], true);
}

TEST_F(VariablesTest, DamagedFileStartsFromDefaultsAndNextSaveIsWhole) {
    // Cut off inside a member name. The 50 is visible in the text, but JSON that does not parse
    // yields no members at all, so the best score starts at 0.
    writeSave("{\"bestScore\": 50, \"quelAlien\": 3, \"alienLock");
    World world(dir.path);
    EXPECT_EQ(world.v().GetBestScore(), 0);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Failed To Load Data from"));
    world.v().ChangePlayMusic(false);
    const auto j = readSave();
    EXPECT_EQ(j.size(), 8u);
    EXPECT_EQ(j["playMusic"], false);
}

TEST_F(VariablesTest, OneBadMemberCostsNothingElseAndTheFirstSaveKeepsTheOldFileAside) {
    const std::string locked = nlohmann::json(lockedBut({0, 3, 40})).dump();
    // Three members need mending: 42.0 becomes 42, 2147483648 is clamped to 2147483647, and
    // playMusic 1 becomes true. The short achievements list is not damage; its missing entries are
    // filled in.
    const std::string text = R"({"bestScore": 42.0, "quelAlien": 3, "alienLocked": )" + locked +
                             R"(, "privacyPolicyAccepted": true, "rateCount": 2147483648,)" +
                             R"( "playMusic": 1, "playSounds": true, "achievementsScore": [true]})";
    writeSave(text);
    World world(dir.path);
    Variables& v = world.v();
    EXPECT_EQ(v.GetBestScore(), 42);
    // The selection survives because alien 3 is among the open ones.
    EXPECT_EQ(v.GetQuelAlien(), 3);
    EXPECT_EQ(v.GetCombienAliensUnlocked(), 3);
    EXPECT_TRUE(v.IsPrivacyPolicyAccepted());
    EXPECT_EQ(v.GetRateCount(), 2147483647);
    EXPECT_TRUE(v.IsPlayMusic());
    EXPECT_TRUE(v.IsAchievementScoreDone(0));
    // The first save of this launch, and so the moment when the damaged file is moved aside.
    v.ChangePlaySounds(false);
    const auto j = readSave();
    EXPECT_EQ(j["bestScore"], 42);
    EXPECT_EQ(j["quelAlien"], 3);
    EXPECT_EQ(j["alienLocked"][40], false);
    EXPECT_EQ(j["rateCount"], 2147483647);
    EXPECT_EQ(j["playMusic"], true);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path + "/data")) {
        if (e.path().string().rfind(savePath() + ".damaged-", 0) == 0) {
            ++aside;
            // The copy holds the original text, including the values that were mended in the new
            // file.
            EXPECT_EQ(engine::files::read(e.path().string()).value(), text);
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(VariablesTest, ASaveKeptFromUsPlaysOnWithoutEverReplacingIt) {
    const std::string text = R"({"bestScore": 42, "privacyPolicyAccepted": true})";
    writeSave(text);
    // The read happens inside the World constructor, so the fault has to be in place before it and
    // can be lifted right after.
    engine::files::injectReadFault(EACCES);
    World world(dir.path);
    engine::files::injectReadFault(0);
    // The file's 42 could not be read, so play starts from defaults. Saving that state would wipe
    // out the player's record, which is why saving stays off.
    EXPECT_EQ(world.v().GetBestScore(), 0);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "plays on without saving it"));
    // The fault is gone by now, yet these calls still must not write: the refusal at launch counts
    // for the whole launch.
    world.v().SetOnlineScore(50);
    world.v().ChangePlayMusic(false);
    EXPECT_EQ(engine::files::read(savePath()).value(), text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path + "/data"), {}), 2)
        << "the file and the folder's lock, nothing set aside";
}

TEST_F(VariablesTest, UnknownDensityFallsBackOnceLogged) {
    World world(dir.path, 1080, 2160, 0.f);
    // A density of 0 means the screen does not know its own. It is asked for twice so that the
    // count below can show the fallback being logged once.
    EXPECT_FLOAT_EQ(world.v().GetDpi(), Variables::kDefaultDpi);
    EXPECT_FLOAT_EQ(world.v().GetDpi(), Variables::kDefaultDpi);
    int told = 0;
    for (const auto& l : engine::Log::lines()) told += l.text.find("density") != std::string::npos;
    EXPECT_EQ(told, 1);
    // Changes the screen under a running game, for which the fallback must give way to the real
    // value.
    world.engine.screen().dpi = 320.f;
    EXPECT_FLOAT_EQ(world.v().GetDpi(), 320.f);  // read on every call, nothing cached
}

}  // namespace
