/*
 * Checks that SceneRenderer notices what changed in a scene and that its shortcut for still
 * pictures does not alter the result. Both tests start from build(), which loads the scene and
 * keeps pointers to the parts that are changed later. One compares the values of look() before and
 * after each change, without drawing anything. The other runs the engine frame by frame, draws
 * each frame into two Windows, one caching and one not, and compares their pixels.
 */
#include "RenderFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIText.h"

namespace engine::testing {
namespace {

// Draws through a software renderer of its own, as a window does, and keeps the pixels.
class Window {
public:
    explicit Window(bool caching)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        drawer_.setLayerCaching(caching);
    }
    ~Window() {
        // The order matters: textures belong to the renderer and go before it, and the surface
        // goes last because the renderer draws into it. The drawer itself is destroyed only after
        // this body.
        drawer_.releaseTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(Engine& engine) { drawer_.draw(engine, renderer_); }
    const SceneRenderer& drawer() const { return drawer_; }
    // Copies the surface as one run, which holds because 540 pixels of 4 bytes leave no padding
    // between rows.
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->w * surface_->h};
    }

private:
    // Must stay declared before renderer_, which is created from it: members are initialised in
    // order of declaration.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SceneRenderer drawer_;
};

class FrameLook : public RenderTest {
protected:
    void build() {
        load([&](Scene& s) {
            for (int i = 0; i < 4; ++i) {
                GameObject& o = s.createObject("Still" + std::to_string(i));
                // Centres at x = -20, -8, 4 and 16, in one row.
                o.transform().setLocalPosition({-20.f + 12.f * i, 10.f, 0.f});
                o.transform().setLocalScale({10.f, 10.f, 1.f});
                o.addComponent<SpriteRenderer>().sprite = sprite("test-red-blue");
            }
            moving_ = &s.createObject("Moving");
            moving_->transform().setLocalScale({6.f, 6.f, 1.f});
            auto& r = moving_->addComponent<SpriteRenderer>();
            r.sprite = sprite("test-white");
            // Puts it above the still sprites, whose order is left at its default.
            r.sortingOrder = 5;
            text_ = &s.createObject("Text").addComponent<UIText>();
            text_->text = "7";
        });
    }
    GameObject* moving_ = nullptr;
    UIText* text_ = nullptr;
};

TEST_F(FrameLook, EqualFramesHaveEqualLooksAndAnyChangeShows) {
    build();
    SceneRenderer drawer;
    const auto first = drawer.look(engine_);
    // Two empty optionals compare equal, so without this the next check could pass with no look at
    // all.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(drawer.look(engine_), first);

    // The changes add up and are never undone. Hiding the sprite comes after its other changes,
    // which would not show on a hidden one.
    const std::vector<std::function<void()>> changes = {
        [&] {
            moving_->transform().setLocalPosition({1.f, 0.f, 0.f});
        },
        [&] { moving_->transform().setLocalRotation(10.f); },
        [&] { moving_->getComponent<SpriteRenderer>()->color.a = 0.5f; },
        [&] { moving_->getComponent<SpriteRenderer>()->sprite = sprite("test-blue"); },
        [&] { text_->text = "8"; },
        [&] { moving_->setActive(false); },
        [&] {
            camera_->transform().setPosition({0.f, -2.f, -10.f});
        },
    };
    auto before = first;
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const auto after = drawer.look(engine_);
        EXPECT_NE(after, before) << "change " << i;
        // Each look is compared with the one just before it, so a change cannot pass on the
        // strength of an earlier one.
        before = after;
    }
}

TEST_F(FrameLook, TheCachedStillLayerDrawsTheSamePixelsAsDrawingEverything) {
    build();
    Window cached(true), plain(false);
    for (int frame = 0; frame < 40; ++frame) {
        // Goes from (-30, 10) to (28.5, -9.5) in 40 frames, partly across the still sprites, so
        // the layer under it has to be shown again where it has passed.
        moving_->transform().setLocalPosition({-30.f + frame * 1.5f, 10.f - frame * 0.5f, 0.f});
        if (frame == 20) text_->text = "9";
        engine_.frame(1.f / 60.f);
        cached.draw(engine_);
        plain.draw(engine_);
        // An assertion, so the run stops at the first frame that differs.
        ASSERT_EQ(cached.pixels(), plain.pixels()) << "frame " << frame;
    }
    EXPECT_EQ(cached.drawer().layerItems(), 4u);  // the still pictures, not the moving one

    // A still picture that changes is drawn anew, never from the stale layer.
    engine_.scenes().current()->find("Still1")->getComponent<SpriteRenderer>()->color = {0.f, 1.f,
                                                                                         0.f, 1.f};
    engine_.frame(1.f / 60.f);
    cached.draw(engine_);
    plain.draw(engine_);
    EXPECT_EQ(cached.pixels(), plain.pixels());
}

}  // namespace
}  // namespace engine::testing
