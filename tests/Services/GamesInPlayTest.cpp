// The achievements and the board in the play scene with the desktop service: reaching 50 points
// shows the unlock toast over the run, and a game over with a new best puts it on the board.
// With GLOWCRATER_SHOTS set, the screenshots are kept there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "GPGSIds.h"
#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "Services/LocalGamesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UIText.h"

namespace {

using services::GamesService;
using services::LeaderboardCollection;
using services::LeaderboardStart;
using services::LeaderboardTimeSpan;

const GamesCatalogue kCatalogue{
    .leaderboards = {{GPGSIds::leaderboard_leaderboard, "All-time best scores"}},
    .achievements = {{GPGSIds::achievement_score_50, "Hot Feet"},
                     {GPGSIds::achievement_score_100, "Fireproof"},
                     {GPGSIds::achievement_score_150, "Crater Legend"}},
};

std::string shotPath(const TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("GLOWCRATER_SHOTS");
    return (keep && *keep ? std::string(keep) : dir.path) + "/" + name;
}

struct Aspect {
    const char* name;
    int width, height;
};

class GamesInPlay : public ::testing::TestWithParam<Aspect> {};

TEST_P(GamesInPlay, FiftyPointsToastTheFirstAchievementAndTheBestReachesTheBoard) {
    const Aspect a = GetParam();
    // The service comes before the world, whose engine it must outlive.
    std::unique_ptr<LocalGamesService> service;
    GameWorldOptions o;
    o.width = a.width;
    o.height = a.height;
    // The world needs the service's address when it is built, the service the world's engine.
    struct LateService : GamesService {
        GamesService* real = nullptr;
        void authenticate(SignInHandler h) override { real->authenticate(std::move(h)); }
        void loadScores(const std::string& id, LeaderboardStart s, int n, LeaderboardCollection c,
                        LeaderboardTimeSpan t, ScoresHandler h) override {
            real->loadScores(id, s, n, c, t, std::move(h));
        }
        void reportScore(std::int64_t v, const std::string& id, ReportHandler h) override {
            real->reportScore(v, id, std::move(h));
        }
        void showLeaderboard(const std::string& id) override { real->showLeaderboard(id); }
        void reportProgress(const std::string& id, double p, ReportHandler h) override {
            real->reportProgress(id, p, std::move(h));
        }
    } late;
    o.games = &late;
    GameWorld w(o);
    service = std::make_unique<LocalGamesService>(w.engine, kCatalogue, true);
    late.real = service.get();
    ASSERT_TRUE(w.openPlayScene());

    GameControler& gc = *GameControler::instance;
    gc.StartGame();
    // A run near its 50th floor: the points come as the floors would bring them.
    for (int i = 0; i < 49; ++i) gc.AugmenteScore();
    w.frames(2);
    EXPECT_EQ(w.engine.scenes().kept().find("GamesServiceToast"), nullptr);
    gc.AugmenteScore();
    w.frames(30);
    engine::GameObject* toast = w.engine.scenes().kept().find("GamesServiceToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(toast->find("Card/Name")->getComponent<engine::UIText>()->text, "Hot Feet");
    TempDir shots;
    EXPECT_TRUE(
        engine::saveScreenshot(w.engine, shotPath(shots, std::string("toast-") + a.name + ".png")));
    EXPECT_TRUE(Variables::instance->IsAchievementScoreDone(0));

    gc.GameOver();
    w.frames(2);
    const auto& rows = service->record().leaderboards.at(GPGSIds::leaderboard_leaderboard);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 50);
    // The board over the game-over screen, for a look.
    service->showLeaderboard(GPGSIds::leaderboard_leaderboard);
    w.frames(30);
    EXPECT_TRUE(
        engine::saveScreenshot(w.engine, shotPath(shots, std::string("board-") + a.name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Aspects, GamesInPlay,
                         ::testing::Values(Aspect{"9x16", 900, 1600}, Aspect{"9x19.5", 900, 1950}),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("9x16") ? "Nine16"
                                                                                       : "Nine19");
                         });

}  // namespace
