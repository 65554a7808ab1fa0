// The card carousel and its dots in the real menu (1080 x 2160: 63 x 126 units, pages 46
// apart): the opening page, drags past half a page, flicks, the quarter-speed overdrag at both
// ends, a second finger, and a pause while a finger holds the strip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/MenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::Vec2;

// Where fingers go down: the middle of the carousel band (the base stands at y = 6).
constexpr Vec2 kMiddle{0.f, 6.f};

// Runs frames until the strip rests (or 4 s pass); returns the frames it took.
int settle(MenuWorld& m) {
    int n = 0;
    while ((!m.carrousel().PeutUnlock() || n == 0) && n < 240) {
        m.w.frames(1);
        ++n;
    }
    return n;
}

float dotHeight(MenuWorld& m, int i) {
    return m.find("CanvasCarrousel/Dots").child(i)->transform().localScale().y;
}

TEST(CarrouselScriptTest, OpensOnTheSelectedAliensPageWithItsDotBigFromTheFirstFrame) {
    GameWorldOptions o;
    o.saveText = aliensSave({0, 37}, 37);
    MenuWorld m(o);
    ASSERT_TRUE(m.w.openPlayScene());
    ASSERT_TRUE(m.w.enterMenu());
    m.w.frames(1);  // the menu's first frame

    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 3);
    EXPECT_FLOAT_EQ(m.baseX(), -138.f);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(dotHeight(m, i), i == 3 ? 1.75f : 1.f) << i;
    EXPECT_EQ(m.carrouselFields()["nombrePage"], 8);
    // Nothing moves while the curtain opens, even under a finger.
    m.down(0, kMiddle);
    m.w.frames(1);
    m.drag(0, kMiddle, -20.f, 10);
    EXPECT_FLOAT_EQ(m.baseX(), -138.f);
    EXPECT_TRUE(m.carrouselFields()["fingerId"].empty());
}

TEST(CarrouselScriptTest, ASlowDragTurnsThePageOnlyPastTheMidpoint) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    // 20 units left, half a unit a frame (30 units a second: no flick): back to page 0.
    m.down(0, kMiddle);
    m.w.frames(1);
    Vec2 at = m.drag(0, kMiddle, -20.f, 40);
    EXPECT_NEAR(m.baseX(), -20.f, 1e-3f);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 0);
    m.up(0, at);
    settle(m);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 0);
    EXPECT_NEAR(m.baseX(), 0.f, 0.1f);

    // To -24: page 1 from the frame the strip passes -23, and the strip then eases to -46.
    m.down(0, kMiddle);
    m.w.frames(1);
    at = kMiddle;
    for (int i = 0; i < 48; ++i) {
        at.x -= 0.5f;
        m.move(0, at);
        m.w.frames(1);
        EXPECT_EQ(m.carrousel().GetQuellePageActive(), m.baseX() <= -23.f + 1e-3f ? 1 : 0)
            << m.baseX();
    }
    // The new page's dot grows over a few frames while the old one shrinks.
    EXPECT_GT(dotHeight(m, 1), 1.f);
    EXPECT_LT(dotHeight(m, 1), 1.75f);
    EXPECT_GT(dotHeight(m, 0), 1.f);
    m.up(0, at);
    settle(m);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 1);
    EXPECT_NEAR(m.baseX(), -46.f, 0.1f);
    EXPECT_NEAR(dotHeight(m, 1), 1.75f, 1e-3f);
    EXPECT_NEAR(dotHeight(m, 0), 1.f, 1e-3f);
}

TEST(CarrouselScriptTest, AFlickTurnsThePageOnlyAfterTwoUnitsAndAShortOneStillClicks) {
    struct Case {
        const char* what;
        int selected;  // the page opened is this alien's
        float before;  // slow travel before the last move (half a unit a frame)
        float last;    // the last move, in one frame
        int page;      // active page after the release
        bool click;    // the card under the finger still gets its click
    } cases[] = {
        {"3 units, speed 60", 0, -2.f, -1.f, 1, false},
        {"1.5 units, speed 60", 0, -0.5f, -1.f, 0, false},
        {"0.45 units, speed 54", 16, 0.45f, -0.9f, 1, true},
        {"slow 3 units", 0, -2.5f, -0.5f, 0, false},
        {"rightwards on page 0", 0, 12.f, 4.f, 0, false},
        {"leftwards on page 7", 84, -12.f, -4.f, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorldOptions o;
        o.saveText = aliensSave({0, 5, 16, 17, 84, 89}, c.selected);
        MenuWorld m(o);
        ASSERT_TRUE(m.open());
        const int page = c.selected / 12;
        // On the card of slot 5 (right column, second row) of the opened page.
        const Vec2 card{14.5f, 13.f};
        m.down(0, card);
        m.w.frames(1);
        const int slow = std::max(1, static_cast<int>(std::abs(c.before) * 2.f));
        Vec2 at = m.drag(0, card, c.before, slow);
        at = m.drag(0, at, c.last, 1);
        m.up(0, at);
        m.w.frames(1);
        EXPECT_EQ(m.carrousel().GetQuellePageActive(), c.page);
        EXPECT_EQ(m.carrousel().IsPeutClickCarte(), c.click);
        EXPECT_EQ(Variables::instance->GetQuelAlien(), c.click ? page * 12 + 5 : c.selected);
        settle(m);
        EXPECT_NEAR(m.baseX(), -46.f * static_cast<float>(c.page), 0.1f);
    }
}

TEST(CarrouselScriptTest, PastEitherEndTheStripMovesAtAQuarterAndStopsAQuarterScreenOut) {
    struct Case {
        int selected;
        float step;  // finger travel per frame
    } cases[] = {{0, 4.f}, {90, -4.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        GameWorldOptions o;
        o.saveText = aliensSave({0, c.selected}, c.selected);
        MenuWorld m(o);
        ASSERT_TRUE(m.open());
        const float rest = -46.f * static_cast<float>(c.selected / 12);
        m.down(0, kMiddle);
        m.w.frames(1);
        Vec2 at = m.drag(0, kMiddle, c.step, 1);
        EXPECT_NEAR(m.baseX(), rest + c.step * 0.25f, 1e-3f);
        float farthest = 0.f;
        for (int i = 0; i < 30; ++i) {
            at = m.drag(0, at, c.step, 1);
            farthest = std::max(farthest, std::abs(m.baseX() - rest));
        }
        EXPECT_LE(farthest, 15.75f);
        EXPECT_GT(farthest, 14.5f);
        m.up(0, at);
        settle(m);
        EXPECT_NEAR(m.baseX(), rest, 0.1f);
    }
}

TEST(CarrouselScriptTest, ASecondFingerTakesOverWhenTheFirstLifts) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    m.down(0, kMiddle);
    m.w.frames(1);
    Vec2 a = m.drag(0, kMiddle, -6.f, 12);
    EXPECT_NEAR(m.baseX(), -6.f, 1e-3f);

    // A finger outside the band is ignored for its whole life; one inside is tracked.
    const Vec2 outside{10.f, -30.f};
    const Vec2 b{10.f, 20.f};
    m.down(2, outside);
    m.down(1, b);
    m.w.frames(1);
    auto f = m.carrouselFields();
    EXPECT_EQ(f["fingerId"], (std::vector<int>{0, 1}));
    EXPECT_EQ(f["ecartTouch"], 0.f);
    EXPECT_EQ(f["peutSwip"], true);
    EXPECT_NEAR(f["departCarrouselX"].get<float>(), 0.f, 1e-3f);
    EXPECT_FALSE(m.carrousel().IsPeutClickCarte());  // left as the first finger made it

    // Only the leading finger drags.
    m.drag(1, b, -5.f, 5);
    m.drag(2, outside, -5.f, 5);
    EXPECT_NEAR(m.baseX(), -6.f, 1e-3f);

    // The first finger lifts: no release, the second one leads on from where it is.
    m.up(0, a);
    m.w.frames(1);
    EXPECT_TRUE(m.carrouselFields()["controlEnCours"].get<bool>());
    EXPECT_NEAR(m.baseX(), -6.f, 1e-3f);
    const Vec2 b2 = m.drag(1, {b.x - 5.f, b.y}, -20.f, 40);
    EXPECT_NEAR(m.baseX(), -26.f, 1e-3f);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 1);
    m.up(2, outside);
    m.up(1, b2);
    settle(m);
    EXPECT_NEAR(m.baseX(), -46.f, 0.1f);
}

TEST(CarrouselScriptTest, APauseWhileHeldLetsTheStripSnapBackAndIgnoresThatFinger) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    m.down(0, kMiddle);
    m.w.frames(1);
    Vec2 at = m.drag(0, kMiddle, -10.f, 20);
    EXPECT_NEAR(m.baseX(), -10.f, 1e-3f);

    m.w.engine.setApplicationPaused(true);
    m.w.frames(1);
    auto f = m.carrouselFields();
    EXPECT_TRUE(f["fingerId"].empty());
    EXPECT_EQ(f["controlEnCours"], false);
    EXPECT_EQ(f["peutSwip"], false);
    EXPECT_EQ(f["ecartTouch"], 0.f);
    m.w.engine.setApplicationPaused(false);
    at = m.drag(0, at, -30.f, 10);  // fast, far: ignored
    m.up(0, at);
    settle(m);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 0);
    EXPECT_NEAR(m.baseX(), 0.f, 0.1f);
}

}  // namespace
