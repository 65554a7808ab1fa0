// The desktop games service: answers between frames, its board and achievements in its own
// file (kept across launches, a damaged one read as empty), the offline player, the
// leaderboard screen that holds the input until a tap or the back key, and the unlock toast.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "Services/AchievementToast.h"
#include "Services/LeaderboardScreen.h"
#include "Services/LocalGamesService.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/UIText.h"

namespace {

const GamesCatalogue kCatalogue{
    .leaderboards = {{"BOARDxxxxxxxxxxxxA", "All-time best scores"}},
    .achievements = {{"ACHIEVExxxxxxxxx50", "Hot Feet"}},
};
const std::string kBoard = "BOARDxxxxxxxxxxxxA";
const std::string kAchievement = "ACHIEVExxxxxxxxx50";
// 30 Dec 2026, noon UTC.
constexpr std::time_t kDay30 = 1798632000;

struct ServiceWorld {
    explicit ServiceWorld(bool online = true, std::time_t now = kDay30) : clock(now) {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine.platform().setDataPath(dir.path);
        engine.registerScene("T", [](engine::Scene& s) { s.createObject("Thing"); });
        engine.scenes().loadNow("T");
        service = std::make_unique<LocalGamesService>(engine, kCatalogue, online, "",
                                                      [this] { return clock; });
    }
    void frame() { engine.frame(1.f / 60.f); }
    void signIn() {
        service->authenticate([](SignInStatus) {});
        frame();
    }
    bool report(std::int64_t score) {
        bool ok = false;
        service->reportScore(score, kBoard, [&ok](bool s) { ok = s; });
        frame();
        return ok;
    }
    LeaderboardScoreData query() {
        LeaderboardScoreData out;
        service->loadScores(kBoard, LeaderboardStart::PlayerCentered, 1,
                            LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime,
                            [&out](const LeaderboardScoreData& d) { out = d; });
        frame();
        return out;
    }
    std::string file() const { return dir.path + "/data/games-service.json"; }
    engine::GameObject* kept(const std::string& path) { return engine.scenes().kept().find(path); }
    std::string textAt(const std::string& path) {
        engine::GameObject* o = kept(path);
        auto* t = o ? o->getComponent<engine::UIText>() : nullptr;
        return t ? t->text : "";
    }

    TempDir dir;
    std::time_t clock;
    engine::Engine engine{quietConfig()};
    std::unique_ptr<LocalGamesService> service;
};

TEST(LocalGamesServiceTest, AnswersComeBetweenFramesNeverFromTheCall) {
    ServiceWorld w;
    std::vector<SignInStatus> heard;
    w.service->authenticate([&heard](SignInStatus s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty());
    w.frame();
    EXPECT_EQ(heard, std::vector<SignInStatus>{SignInStatus::Success});
    w.frame();
    EXPECT_EQ(heard.size(), 1u) << "once";

    ServiceWorld offline(false);
    heard.clear();
    offline.service->authenticate([&heard](SignInStatus s) { heard.push_back(s); });
    offline.frame();
    EXPECT_EQ(heard, std::vector<SignInStatus>{SignInStatus::NetworkError});
    EXPECT_FALSE(offline.report(70)) << "no reports without a signed-in player";
    EXPECT_FALSE(offline.query().valid);
    EXPECT_FALSE(engine::files::exists(offline.file()));
}

TEST(LocalGamesServiceTest, BoardKeepsTheTenBestOnceEachWithTheirFirstDayAcrossLaunches) {
    TempDir keep;
    {
        ServiceWorld w;
        w.signIn();
        EXPECT_TRUE(w.report(40));
        w.clock += 86400;
        for (int s : {70, 40, 0, 12, 13, 14, 15, 16, 17, 18, 19, 20}) EXPECT_TRUE(w.report(s));
        const auto& rows = w.service->record().leaderboards.at(kBoard);
        ASSERT_EQ(rows.size(), LocalGamesService::kKeptScores);
        EXPECT_EQ(rows.front().score, 70);
        EXPECT_EQ(rows.front().date, "2026-12-31");
        EXPECT_EQ(rows[1].score, 40);
        EXPECT_EQ(rows[1].date, "2026-12-30") << "a score already there keeps its first day";
        EXPECT_EQ(rows.back().score, 13) << "0 is no result, 12 dropped off";
        std::filesystem::copy(w.dir.path + "/data", keep.path + "/data");
    }
    // A relaunch reads the same board: the player's own score is the best, as plain text.
    ServiceWorld again;
    std::filesystem::remove_all(again.dir.path + "/data");
    std::filesystem::copy(keep.path + "/data", again.dir.path + "/data");
    again.signIn();
    const auto data = again.query();
    ASSERT_TRUE(data.valid);
    ASSERT_TRUE(data.playerScore);
    EXPECT_EQ(data.playerScore->formattedValue, "70");
    EXPECT_EQ(data.playerScore->rank, 1);
    EXPECT_EQ(data.scores.size(), 1u);
}

TEST(LocalGamesServiceTest, DamagedFileMeansAnEmptyBoardAWarningAndAWholeFileNextTime) {
    const char* damaged[] = {
        "not json",
        "[]",
        R"({"leaderboards": []})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": -1, "date": "2026-01-01"}]}})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": 1.5, "date": "2026-01-01"}]}})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": 18446744073709551615, "date": "2026-01-01"}]}})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": 5, "date": "yesterday"}]}})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": 5}]}})",
        R"({"achievements": {"ACHIEVExxxxxxxxx50": {"progress": "all", "unlocked": true}}})",
        R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": [{"score": 5, "date": "2026-01-01"})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ServiceWorld w;
        std::filesystem::create_directories(w.dir.path + "/data");
        std::ofstream(w.file()) << text;
        w.signIn();
        const auto data = w.query();
        EXPECT_TRUE(data.valid);
        EXPECT_FALSE(data.playerScore);
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "is damaged"));
        EXPECT_TRUE(w.report(9));
        const auto j = nlohmann::json::parse(engine::files::read(w.file()).value());
        EXPECT_EQ(j["leaderboards"][kBoard][0]["score"], 9);
    }
}

TEST(LocalGamesServiceTest, FirstUnlockIsSavedAndToastedOnce) {
    ServiceWorld w;
    w.signIn();
    std::vector<bool> answers;
    auto progress = [&](const std::string& id, double p) {
        w.service->reportProgress(id, p, [&answers](bool ok) { answers.push_back(ok); });
        w.frame();
    };
    progress(kAchievement, 100.0);
    ASSERT_NE(w.kept("GamesServiceToast"), nullptr);
    EXPECT_TRUE(w.kept("GamesServiceToast")->activeSelf());
    EXPECT_EQ(w.textAt("GamesServiceToast/Card/Name"), "Hot Feet");
    EXPECT_EQ(w.textAt("GamesServiceToast/Card/Title"), "Achievement unlocked");
    const auto j = nlohmann::json::parse(engine::files::read(w.file()).value());
    EXPECT_EQ(j["achievements"][kAchievement]["unlocked"], true);

    // It slides away after a moment and does not come back for the same achievement.
    for (int i = 0; i < 60 * 4; ++i) w.frame();
    EXPECT_FALSE(w.kept("GamesServiceToast")->activeSelf());
    progress(kAchievement, 100.0);
    EXPECT_FALSE(w.kept("GamesServiceToast")->activeSelf());

    progress("UNKNOWNxxxxxxxxxxx", 100.0);
    progress(kAchievement, std::nan(""));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST(LocalGamesServiceTest, WhileItMayNotWriteItKeepsTheRecordForTheRunAndLeavesTheFile) {
    ServiceWorld w;
    bool mayWrite = true;
    w.service->setMayWrite([&mayWrite] { return mayWrite; });
    w.signIn();
    EXPECT_TRUE(w.report(40));
    const std::string before = engine::files::read(w.file()).value();

    mayWrite = false;
    EXPECT_TRUE(w.report(70));
    bool unlocked = false;
    w.service->reportProgress(kAchievement, 100.0, [&unlocked](bool ok) { unlocked = ok; });
    w.frame();
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(engine::files::read(w.file()).value(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.dir.path + "/data"), {}), 1);
    // The run itself still shows what it did.
    EXPECT_EQ(w.query().playerScore->formattedValue, "70");
    EXPECT_TRUE(w.service->record().achievements.at(kAchievement).unlocked);
}

TEST(LocalGamesServiceTest, LeaderboardScreenHoldsTheInputUntilATapOrTheBackKey) {
    ServiceWorld w;
    w.signIn();
    w.report(70);
    // The finger that opened the board is still down when it opens: its release is no tap.
    w.engine.input().push({engine::RawKind::TouchDown, 1, {500.f, 500.f}});
    w.frame();
    w.service->showLeaderboard(kBoard);
    w.frame();
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard")->activeSelf());
    EXPECT_EQ(w.textAt("GamesServiceLeaderboard/Panel/Row0/Score"), "70");
    EXPECT_EQ(w.textAt("GamesServiceLeaderboard/Panel/Row0/Date"), "30 Dec 2026");
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard/Panel/Row0/You")->activeSelf());
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard/Panel/Row1/You")->activeSelf());
    w.engine.input().push({engine::RawKind::TouchUp, 1, {500.f, 500.f}});
    w.frame();
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard")->activeSelf());

    // While it is up the game sees no touch and no back key.
    w.engine.input().push({engine::RawKind::TouchDown, 2, {500.f, 500.f}});
    w.frame();
    EXPECT_TRUE(w.engine.input().touches().empty());
    w.engine.input().push({engine::RawKind::TouchUp, 2, {500.f, 500.f}});
    w.frame();
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard")->activeSelf()) << "a tap closes it";
    w.frame();
    w.engine.input().push({engine::RawKind::Back, 0, {}});
    w.frame();
    EXPECT_TRUE(w.engine.input().backPressed()) << "the game has the input back";

    w.service->showLeaderboard(kBoard);
    w.frame();
    w.engine.input().push({engine::RawKind::Back, 0, {}});
    w.frame();
    EXPECT_FALSE(w.engine.input().backPressed()) << "the back key that closes it is its own";
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard")->activeSelf());
}

TEST(LocalGamesServiceTest, OfflineOrEmptyBoardSaysSoInsteadOfRows) {
    ServiceWorld empty;
    empty.signIn();
    empty.service->showLeaderboard(kBoard);
    empty.frame();
    EXPECT_EQ(empty.textAt("GamesServiceLeaderboard/Panel/Message"), "No scores yet");
    EXPECT_FALSE(empty.kept("GamesServiceLeaderboard/Panel/Row0")->activeSelf());

    ServiceWorld offline(false);
    offline.signIn();
    offline.service->showLeaderboard(kBoard);
    offline.frame();
    EXPECT_EQ(offline.textAt("GamesServiceLeaderboard/Panel/Message"), "You are offline");
}

}  // namespace
