// The gradient bands sit on the top and bottom edges of the view whatever its height, and stay
// there while the camera is dropped.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scripts/Game/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

TEST(DegradeScriptTest, BandsSitOnTheEdgesOfTheView) {
    struct Case {
        int w, h;
        float y;
    } cases[] = {{1080, 2160, 47.5f}, {900, 1950, 52.75f}, {900, 1600, 47.5f}};
    for (const Case& c : cases) {
        GameWorld w({.width = c.w, .height = c.h});
        ASSERT_TRUE(w.openPlayScene());
        engine::GameObject& bands = *w.scene().findByName("Degrade");
        EXPECT_EQ(bands.child(0)->transform().position(), (engine::Vec3{0.f, c.y, 0.f})) << c.h;
        EXPECT_EQ(bands.child(1)->transform().position(), (engine::Vec3{0.f, -c.y, 0.f})) << c.h;

        w.scene().findByName("Main Camera")->getComponent<CameraScript>()->ToucheFeu();
        EXPECT_FLOAT_EQ(bands.child(0)->transform().position().y, c.y - 4.f) << c.h;
        EXPECT_FLOAT_EQ(bands.child(1)->transform().position().y, -c.y - 4.f) << c.h;
    }
}

}  // namespace
