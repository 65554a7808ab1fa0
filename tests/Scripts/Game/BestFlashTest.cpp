// The run's new best in the real play scene: the badge flashes on the point that first beats
// the best the run began with, for its time, and not in a first run or an attract run.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

struct Case {
    const char* what;
    const char* save;
    bool attract;
    int flashesAt;  // the point that shows the badge; 0: none
};

TEST(BestFlashTest, TheBadgeFlashesOnThePointThatFirstBeatsTheBestOfBefore) {
    const Case cases[] = {
        {"a best of 5", R"({"privacyPolicyAccepted": true, "bestScore": 5})", false, 6},
        {"the first run", R"({"privacyPolicyAccepted": true})", false, 0},
        {"an attract run", R"({"privacyPolicyAccepted": true, "bestScore": 5})", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w({.saveText = c.save});
        ASSERT_TRUE(w.openPlayScene());
        GameControler& game = *GameControler::instance;
        game.SetAttractRun(c.attract);
        w.frames(2);
        game.StartGame();
        w.frames(2);
        engine::GameObject& badge = *w.scene().find("BestFlash/Badge");
        int shownAt = 0;
        for (int point = 1; point <= 12; ++point) {
            game.AugmenteScore();
            w.frames(1);
            if (badge.activeSelf() && shownAt == 0) shownAt = point;
        }
        EXPECT_EQ(shownAt, c.flashesAt);
        if (c.flashesAt == 0) continue;
        // Shown for its time from that point on (six frames ago), then gone for the run.
        w.frames(static_cast<int>(GameConstants::Moments::kBestFlashSeconds * 60.f) - 8);
        EXPECT_TRUE(badge.activeSelf());
        w.frames(4);
        EXPECT_FALSE(badge.activeSelf());
        game.AugmenteScore();
        w.frames(1);
        EXPECT_FALSE(badge.activeSelf());
    }
}

}  // namespace
