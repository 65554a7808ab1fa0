// The blown barriers' moment in the real play scene: the callout's words and timing, the marks
// on the open ends only, a pause holding it, and less motion keeping both still.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scripts/Game/EdgeCalloutScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

namespace M = GameConstants::Moments;

struct EdgeCalloutTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(w.openPlayScene());
        // The alien keeps off the fire, so that no run ends here.
        w.scene().find("Plateforme/Alien/Contact")->setActive(false);
    }
    engine::GameObject& callout() { return *w.scene().find("EdgeCallout/Callout"); }
    std::string words(const char* path) {
        return callout().find(path)->getComponent<engine::UIText>()->text;
    }
    float alpha() { return callout().find("Ribbon")->getComponent<engine::UIImage>()->color.a; }
    engine::SpriteRenderer& mark(const char* end) {
        return *w.scene()
                    .find(std::string("Plateforme/Axe/EdgeMark") + end)
                    ->getComponent<engine::SpriteRenderer>();
    }
    void scoreTo(int score) {
        while (Variables::instance->GetScore() < score) GameControler::instance->AugmenteScore();
    }
    static int frames(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

    GameWorld w;
};

TEST_F(EdgeCalloutTest, EachBlownBarrierIsCalledOutAndItsOpenEndsMarkedForAMoment) {
    scoreTo(9);
    w.frames(5);
    EXPECT_FALSE(callout().activeSelf());
    // The alien rests in the middle: the left barrier goes first.
    scoreTo(10);
    EXPECT_TRUE(callout().activeSelf());
    EXPECT_EQ(words("Ribbon/Words"), "Barrier gone!");
    EXPECT_EQ(words("Pill/Words"), "Edge open!");
    EXPECT_TRUE(mark("Gauche").gameObject().activeSelf());
    EXPECT_FALSE(mark("Droite").gameObject().activeSelf());

    // In, then held whole, then gone; the marks pulse over their own time and go.
    w.frames(frames(M::kCalloutIn) + 2);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    float lowest = 1.f, highest = 0.f;
    for (int i = 0; i < frames(M::kEdgeMarkSeconds) - frames(M::kCalloutIn) - 4; ++i) {
        w.frames(1);
        lowest = std::min(lowest, mark("Gauche").color.a);
        highest = std::max(highest, mark("Gauche").color.a);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    w.frames(frames(M::kCalloutIn + M::kCalloutHold + M::kCalloutOut - M::kEdgeMarkSeconds) + 4);
    EXPECT_FALSE(callout().activeSelf());
    EXPECT_FALSE(mark("Gauche").gameObject().activeSelf());

    // The second: both ends are open now. A pause holds the callout where it is.
    scoreTo(20);
    EXPECT_EQ(words("Ribbon/Words"), "Barriers gone!");
    EXPECT_EQ(words("Pill/Words"), "Edges open!");
    EXPECT_TRUE(mark("Gauche").gameObject().activeSelf());
    EXPECT_TRUE(mark("Droite").gameObject().activeSelf());
    w.frames(frames(M::kCalloutIn + M::kCalloutHold));
    GameControler::instance->StartPause();
    w.frames(240);
    EXPECT_TRUE(callout().activeSelf());
    EXPECT_GT(alpha(), 0.8f);
}

TEST_F(EdgeCalloutTest, WithLessMotionTheCalloutFadesInPlaceAndTheMarksGlowWithoutPulsing) {
    SettingsScript::find(w.scene())->ChangeReducedMotion(true);
    scoreTo(10);
    float last = 0.f;
    for (int i = 0; i < frames(M::kEdgeMarkSeconds) - 14; ++i) {
        w.frames(1);
        EXPECT_FLOAT_EQ(callout().transform().localScale().x, 1.f);
        const float a = mark("Gauche").color.a;
        if (i > 12) {
            EXPECT_FLOAT_EQ(a, 1.f) << i;
        }
        EXPECT_GE(a, last) << i;
        last = a;
    }
}

}  // namespace
