// The star field of the real play scene: shown only on screens wider than 1:2, scrolling only
// during a run, and recycling each tile once it has left the bottom of the view.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

GameWorldOptions screen(int w, int h) {
    GameWorldOptions o;
    o.width = w;
    o.height = h;
    return o;
}

// Finds tiles by child order: layer 0 is the back one, layer 1 the front one. The play scene must
// be open before this is built, since the result of findByName is dereferenced at once, and root
// is a reference that must not be used after that scene is gone.
struct Stars {
    explicit Stars(GameWorld& w) : root(*w.scene().findByName("Stars")) {}
    engine::GameObject& tile(int layer, int i) { return *root.child(layer)->child(i); }
    float y(int layer, int i) { return tile(layer, i).transform().position().y; }
    engine::GameObject& root;
};

TEST(StarsScriptTest, ShownOnlyWhereTheScreenIsWiderThanThePlayfield) {
    struct Case {
        int w, h;
        // The limit itself counts as too narrow: 1080/2160 is exactly 0.5 and hides the stars,
        // while 900/1600 is 0.5625 and shows them.
        bool shown;
    } cases[] = {{900, 1600, true}, {900, 1200, true}, {1080, 2160, false}, {900, 1950, false}};
    for (const Case& c : cases) {
        GameWorld w(screen(c.w, c.h));
        ASSERT_TRUE(w.openPlayScene());
        EXPECT_EQ(Stars(w).root.activeSelf(), c.shown) << c.w << "x" << c.h;
    }
}

TEST(StarsScriptTest, ScrollsDuringTheRunOnlyTheBackAtHalfSpeed) {
    GameWorld w(screen(900, 1600));
    ASSERT_TRUE(w.openPlayScene());
    Stars s(w);
    w.frames(30);  // start screen: still
    EXPECT_EQ(s.y(0, 0), 0.f);
    EXPECT_EQ(s.y(1, 1), 126.f);

    GameControler::instance->StartGame();
    w.frames(60);
    // Sixty frames make one second, so the back layer moves 2.5 units a second and the front layer
    // 5.
    EXPECT_NEAR(s.y(0, 0), -2.5f, 1e-3f);
    EXPECT_NEAR(s.y(0, 1), 126.f - 2.5f, 1e-3f);
    EXPECT_NEAR(s.y(1, 0), -5.f, 1e-3f);
    EXPECT_NEAR(s.y(1, 1), 126.f - 5.f, 1e-3f);

    GameControler::instance->StartPause();
    w.frames(30);
    EXPECT_NEAR(s.y(1, 0), -5.f, 1e-3f);
    GameControler::instance->EndPause();
    w.frames(30);
    // The thirty paused frames add nothing. The half second after them adds 2.5 to the earlier 5.
    EXPECT_NEAR(s.y(1, 0), -7.5f, 1e-3f);

    GameControler::instance->GameOver();
    w.frames(30);
    EXPECT_NEAR(s.y(1, 0), -7.5f, 1e-3f);
}

TEST(StarsScriptTest, ATileBelowTheViewJumpsTwoHeightsUp) {
    GameWorld w(screen(900, 1600));
    ASSERT_TRUE(w.openPlayScene());
    Stars s(w);
    GameControler::instance->StartGame();
    // Both tiles start 0.1 above the limit of -126. A frame moves the back one by 0.0417 and the
    // front one by 0.0833, so the front tile crosses on the second frame and the back tile on the
    // third.
    s.tile(0, 0).transform().setPosition({0.f, -125.9f, 0.f});
    s.tile(1, 0).transform().setPosition({0.f, -125.9f, 0.f});
    w.frames(1);
    EXPECT_NEAR(s.y(0, 0), -125.9417f, 1e-3f);  // not yet at -126
    EXPECT_NEAR(s.y(1, 0), -125.9833f, 1e-3f);
    w.frames(2);
    // The jump adds 252, twice the 126 between tiles, to wherever the tile has got to. The
    // overshoot is kept, so no gap opens: the back tile reaches -126.025 and lands on 125.975.
    EXPECT_NEAR(s.y(0, 0), -125.9f - 3 * 2.5f / 60.f + 252.f, 1e-3f);
    EXPECT_NEAR(s.y(1, 0), -125.9f - 3 * 5.f / 60.f + 252.f, 1e-3f);
    // The other tiles went on at their layer's pace meanwhile.
    EXPECT_NEAR(s.y(0, 1), 126.f - 3 * 2.5f / 60.f, 1e-3f);
    EXPECT_NEAR(s.y(1, 1), 126.f - 3 * 5.f / 60.f, 1e-3f);
}

}  // namespace
