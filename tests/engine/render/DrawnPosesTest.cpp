#include <optional>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawnPoses.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace engine::testing {
namespace {

class DrawnPosesTest : public RenderTest {
protected:
    GameObject& body(Scene& s, const std::string& name, Vec3 at) {
        GameObject& o = s.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale({6.f, 6.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = sprite("test-white");
        return o;
    }
    void remember() {
        engine_.poses().setRemembering(true);
        engine_.frame(1.f / 60.f);  // the first frame noted
    }
    Pose drawnAt(const GameObject& o, float alpha) {
        return engine_.poses().at(o.transform(), alpha);
    }
};

TEST_F(DrawnPosesTest, MotionIsDrawnBetweenTheLastTwoFramesAndExactlyAtAlphaOne) {
    GameObject* o = nullptr;
    load([&](Scene& s) { o = &body(s, "Body", {0.f, 0.f, 0.f}); });
    remember();
    o->transform().setPosition({2.f, -1.f, 0.f});
    o->transform().setRotation(170.f);
    o->transform().setLocalScale({8.f, 6.f, 1.f});
    engine_.frame(1.f / 60.f);
    o->transform().setPosition({4.f, -2.f, 0.f});
    o->transform().setRotation(-170.f);  // 20 degrees on, through 180
    o->transform().setLocalScale({10.f, 6.f, 1.f});
    engine_.frame(1.f / 60.f);
    EXPECT_TRUE(engine_.poses().moving());

    const Pose half = drawnAt(*o, 0.5f);
    EXPECT_FLOAT_EQ(half.position.x, 3.f);
    EXPECT_FLOAT_EQ(half.position.y, -1.5f);
    EXPECT_NEAR(math::wrapAngle(half.rotation), 180.f, 1e-3f);
    EXPECT_FLOAT_EQ(half.scale.x, 9.f);
    EXPECT_EQ(drawnAt(*o, 0.f).position, (Vec3{2.f, -1.f, 0.f}));
    EXPECT_EQ(drawnAt(*o, 1.f), poseOf(o->transform()));

    // Standing still, it is drawn where it is at every alpha and nothing counts as moving.
    engine_.frame(1.f / 60.f);
    EXPECT_FALSE(engine_.poses().moving());
    EXPECT_EQ(drawnAt(*o, 0.25f), poseOf(o->transform()));
}

TEST_F(DrawnPosesTest, WhatAppearsJumpsOrReturnsIsDrawnWhereItIsNeverSwept) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> change;  // between the last two frames
        GameObject* object = nullptr;
    };
    Case cases[] = {
        {"a star tile moved up a tile pair",
         [](GameObject& o) {
             o.transform().setPosition({0.f, 252.f, 0.f});
         }},
        {"a pooled floor recycled to the other side",
         [](GameObject& o) {
             o.transform().setPosition({-30.f, -40.f, 0.f});
         }},
        {"turned over", [](GameObject& o) { o.transform().setRotation(180.f); }},
        {"mirrored",
         [](GameObject& o) {
             o.transform().setLocalScale({-6.f, 6.f, 1.f});
         }},
        {"shown again after a frame hidden",
         [](GameObject& o) {
             o.setActive(true);
             o.transform().setPosition({3.f, 0.f, 0.f});
         }},
    };
    int builds = 0;
    GameObject* fresh = nullptr;
    load([&](Scene& s) {
        // A second build puts the bodies elsewhere, so a sweep from the old scene would show.
        const float x = 5.f * static_cast<float>(builds++);
        for (Case& c : cases) c.object = &body(s, c.what, {x, 0.f, 0.f});
    });
    remember();
    cases[4].object->setActive(false);
    engine_.frame(1.f / 60.f);
    for (Case& c : cases) c.change(*c.object);
    fresh = &engine_.scenes().current()->createObject("Created this frame");
    fresh->addComponent<SpriteRenderer>().sprite = sprite("test-white");
    fresh->transform().setPosition({1.f, 1.f, 0.f});
    engine_.frame(1.f / 60.f);
    for (const Case& c : cases) {
        EXPECT_EQ(drawnAt(*c.object, 0.5f), poseOf(c.object->transform())) << c.what;
    }
    EXPECT_EQ(drawnAt(*fresh, 0.5f), poseOf(fresh->transform()));

    // A scene loaded this frame: its objects may take the old ones' addresses, and are drawn
    // where they are; they move smoothly from the next frame on.
    engine_.scenes().load("RenderTest");
    engine_.frame(1.f / 60.f);
    GameObject& reloaded = *cases[0].object;
    EXPECT_EQ(reloaded.transform().position().x, 5.f);
    EXPECT_EQ(drawnAt(reloaded, 0.5f), poseOf(reloaded.transform()));
    reloaded.transform().setPosition({7.f, 0.f, 0.f});
    engine_.frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(drawnAt(reloaded, 0.5f).position.x, 6.f);
}

TEST_F(DrawnPosesTest, ABodyTremblingInPlaceIsDrawnWhereItWasAndACreepIsDrawnOnceItAddsUp) {
    GameObject* o = nullptr;
    load([&](Scene& s) { o = &body(s, "Body", {0.f, -14.7f, 0.f}); });
    remember();
    // A body at rest on another trembles by a few millionths of a unit.
    for (int i = 0; i < 6; ++i) {
        o->transform().setPosition({0.f, -14.7f + (i % 2 ? 2e-6f : -2e-6f), 0.f});
        engine_.frame(1.f / 60.f);
        EXPECT_FALSE(engine_.poses().moving()) << i;
        EXPECT_EQ(drawnAt(*o, 0.5f).position, (Vec3{0.f, -14.7f, 0.f})) << i;
        EXPECT_EQ(drawnAt(*o, 1.f).position, (Vec3{0.f, -14.7f, 0.f})) << i;
    }
    // Creeping a little each frame, it is drawn anew once the creep reaches the limit.
    const float step = DrawnPoses::kSettleDistance * 0.4f;
    int frames = 0;
    for (float x = step; drawnAt(*o, 1.f).position.x == 0.f && frames < 10; x += step) {
        o->transform().setPosition({x, -14.7f, 0.f});
        engine_.frame(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(drawnAt(*o, 1.f), poseOf(o->transform()));
    EXPECT_TRUE(engine_.poses().moving());
}

TEST_F(DrawnPosesTest, NotRememberingEveryAlphaIsTheTransformsOwnPose) {
    GameObject* o = nullptr;
    load([&](Scene& s) { o = &body(s, "Body", {0.f, 0.f, 0.f}); });
    engine_.frame(1.f / 60.f);
    o->transform().setPosition({4.f, 0.f, 0.f});
    engine_.frame(1.f / 60.f);
    EXPECT_FALSE(engine_.poses().moving());
    EXPECT_EQ(drawnAt(*o, 0.5f), poseOf(o->transform()));
}

// Draws into a software renderer of its own, as the window does, and reads pixels back.
class Pixels {
public:
    Pixels()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~Pixels() {
        drawer_.releaseTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(Engine& engine, float alpha) {
        drawer_.draw(engine, renderer_, alpha);
        SDL_RenderFlush(renderer_);
    }
    // Leftmost and rightmost columns in a row that are not the background.
    std::pair<int, int> inkSpan(int row) const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels) + row * surface_->w;
        int first = -1, last = -1;
        for (int x = 0; x < surface_->w; ++x) {
            if (p[x] != (argb(kBackground))) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }
    std::vector<Uint32> all() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->w * surface_->h};
    }
    const SceneRenderer& drawer() const { return drawer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SceneRenderer drawer_;
};

TEST_F(DrawnPosesTest, TheCameraIsDrawnBetweenFramesTooSoScreenFixedThingsStayPut) {
    // The camera and a body move right together; a box on a screen-space canvas rides with
    // the camera. Between frames both must stay where they are on the screen: a camera drawn
    // at its newest pose with the body between poses would shake them apart.
    GameObject* cam = nullptr;
    GameObject* o = nullptr;
    load([&](Scene& s) {
        cam = s.findByName("Main Camera");
        o = &body(s, "Body", {0.f, 20.f, 0.f});
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>().screenSpace = true;
        GameObject& box = s.createObject("Box", &canvas);
        box.transform().setLocalPosition({0.f, -20.f, 0.f});
        box.addComponent<UIImage>().size = Vec2{6.f, 6.f};
    });
    remember();
    Pixels window;
    window.draw(engine_, 1.f);
    const auto bodyBefore = window.inkSpan(540 - 20 * 540 / 63);
    const auto boxBefore = window.inkSpan(540 + 20 * 540 / 63);
    ASSERT_GE(bodyBefore.first, 0);
    ASSERT_GE(boxBefore.first, 0);
    for (GameObject* moved : {cam, o}) {
        const Vec3 p = moved->transform().position();
        moved->transform().setPosition({p.x + 3.f, p.y, p.z});
    }
    engine_.frame(1.f / 60.f);
    for (float alpha : {0.25f, 0.5f, 1.f}) {
        window.draw(engine_, alpha);
        EXPECT_EQ(window.inkSpan(540 - 20 * 540 / 63), bodyBefore) << alpha;
        EXPECT_EQ(window.inkSpan(540 + 20 * 540 / 63), boxBefore) << alpha;
    }
}

TEST_F(DrawnPosesTest, ScreenFixedPicturesMoveByWholePixelsWithTheirPartsAsOne) {
    // A plate floating slowly across, a mark on it a fraction of a pixel from its edge.
    GameObject* plate = nullptr;
    load([&](Scene& s) {
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>().screenSpace = true;
        plate = &s.createObject("Plate", &canvas);
        plate->transform().setLocalPosition({0.f, -20.f, 0.f});
        plate->addComponent<UIImage>().size = Vec2{6.f, 6.f};
        GameObject& mark = s.createObject("Mark", plate);
        mark.transform().setLocalPosition({1.3f, 0.f, 0.f});
        auto& image = mark.addComponent<UIImage>();
        image.size = Vec2{2.f, 2.f};
        image.color = {1.f, 0.f, 0.f, 1.f};
    });
    Pixels window;
    const int row = 540 + 20 * 540 / 63;
    std::vector<Uint32> first;
    int firstLeft = -1, looks = 0;
    std::optional<std::uint64_t> look;
    // 8.57 pixels a unit: 0.02 units a frame is a sixth of a pixel, 2.9 pixels in all.
    for (int i = 0; i < 18; ++i) {
        plate->transform().setLocalPosition({0.02f * i, -20.f, 0.f});
        if (window.drawer().look(engine_) != look) ++looks;
        look = window.drawer().look(engine_);
        window.draw(engine_, 1.f);
        const auto pixels = window.all();
        const auto span = window.inkSpan(row);
        ASSERT_GE(span.first, 0);
        std::vector<Uint32> ink(pixels.begin() + row * 540 + span.first,
                                pixels.begin() + row * 540 + span.second + 1);
        if (i == 0) {
            first = ink;
            firstLeft = span.first;
        }
        // The same pixels, shifted by whole pixels: plate and mark moved as one.
        EXPECT_EQ(ink, first) << "frame " << i;
        EXPECT_LE(span.first - firstLeft, 3) << "frame " << i;
    }
    // Drawn anew only as it reaches each next pixel.
    EXPECT_LE(looks, 4);
    EXPECT_GE(looks, 3);
}

TEST_F(DrawnPosesTest, ABodyIsDrawnHalfwayAtHalfAndTheLookTellsTheFractionsApart) {
    GameObject* o = nullptr;
    load([&](Scene& s) { o = &body(s, "Body", {0.f, 0.f, 0.f}); });
    remember();
    Pixels window;
    window.draw(engine_, 1.f);
    const auto before = window.inkSpan(540);
    o->transform().setPosition({4.f, 0.f, 0.f});
    engine_.frame(1.f / 60.f);
    window.draw(engine_, 1.f);
    const auto after = window.inkSpan(540);
    window.draw(engine_, 0.5f);
    const auto half = window.inkSpan(540);
    EXPECT_NEAR(half.first, (before.first + after.first) / 2.0, 1.0);
    EXPECT_NEAR(half.second, (before.second + after.second) / 2.0, 1.0);
    // Only one body in the row: nothing doubled.
    EXPECT_NEAR(half.second - half.first, after.second - after.first, 1);
    EXPECT_NE(window.drawer().look(engine_, 0.5f), window.drawer().look(engine_, 1.f));
    EXPECT_EQ(window.drawer().look(engine_, 1.f), window.drawer().look(engine_));
}

}  // namespace
}  // namespace engine::testing
