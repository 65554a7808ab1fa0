// Sliced and tiled pictures drawn through the renderer: the ends of a sliced one keep their
// size, a tiled one repeats with no gap between its copies, and both mirror as a whole.

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace engine::testing {
namespace {

// One unit wide and three tall at 32 pixels a unit: red on top, green in the middle, blue at
// the bottom, a unit each.
SDL_Surface* threeBands() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    const Rgb bands[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect r{0, 32 * i, 32, 32};
        SDL_FillRect(s, &r, argb(bands[i]));
    }
    return s;
}

// Whether a pixel is one of the picture's colours rather than the background showing through.
bool inked(Rgb c) {
    return std::max({c.r, c.g, c.b}) >= 200;
}

class PictureModes : public RenderTest {
protected:
    PictureModes() { SpriteLibrary::shared().add("test-three-bands", threeBands()); }
};

TEST_F(PictureModes, SlicedImageKeepsItsEndsAndStretchesItsMiddle) {
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "upright");
        load([&](Scene& s) {
            GameObject& root = s.createObject("Canvas");
            root.addComponent<Canvas>().screenSpace = false;
            GameObject& o = s.createObject("Curtain", &root);
            o.transform().setLocalScale({4.f, 20.f, 1.f});
            auto& image = o.addComponent<UIImage>();
            image.sprite = sprite("test-three-bands");
            image.size = Vec2{1.f, 1.f};
            image.drawMode = DrawMode::Sliced;
            image.border = {0.f, 1.f, 0.f, 1.f};
            image.flipY = flip;
        });
        const Shot shot = shoot();
        const Rgb top = flip ? kBlue : kRed, bottom = flip ? kRed : kBlue;
        EXPECT_TRUE(near(shot.at(0.f, 9.5f), top, 8)) << shot.at(0.f, 9.5f);
        EXPECT_TRUE(near(shot.at(1.5f, 8.5f), kGreen, 8)) << shot.at(1.5f, 8.5f);
        EXPECT_TRUE(near(shot.at(0.f, 0.f), kGreen, 8));
        EXPECT_TRUE(near(shot.at(-1.5f, -8.5f), kGreen, 8)) << shot.at(-1.5f, -8.5f);
        EXPECT_TRUE(near(shot.at(0.f, -9.5f), bottom, 8)) << shot.at(0.f, -9.5f);
        EXPECT_TRUE(near(shot.at(0.f, 10.5f), kBackground));
        EXPECT_TRUE(near(shot.at(2.5f, 0.f), kBackground));
        for (float y = -9.9f; y < 9.9f; y += 0.05f) {
            ASSERT_TRUE(inked(shot.at(0.f, y))) << "gap at y " << y << ": " << shot.at(0.f, y);
        }
    }
}

TEST_F(PictureModes, TiledSpriteRepeatsWithoutSeamsAndMirrorsAsAWhole) {
    // Copies 2.3 units wide (not whole pixels) of a red-left, blue-right square, over 3 x 1
    // copies' room.
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "upright");
        load([&](Scene& s) {
            GameObject& o = s.createObject("Stars");
            o.transform().setPosition({0.f, 10.f, 0.f});
            o.transform().setLocalScale({2.3f, 2.3f, 1.f});
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite = sprite("test-red-blue");
            r.size = Vec2{2.5f, 1.f};
            r.drawMode = DrawMode::Tiled;
            r.flipX = flip;
        });
        const Shot shot = shoot();
        const float left = -2.5f * 2.3f / 2.f;
        const Rgb first = flip ? kBlue : kRed, second = flip ? kRed : kBlue;
        // Mirrored, the cut copy (its red half only) is at the left end.
        const float start = flip ? left + 1.15f : left;
        for (int copy = 0; copy < 2; ++copy) {
            const float x = start + 2.3f * static_cast<float>(copy);
            EXPECT_TRUE(near(shot.at(x + 0.5f, 10.f), first, 8)) << copy;
            EXPECT_TRUE(near(shot.at(x + 1.7f, 10.f), second, 8)) << copy;
        }
        const float cut = flip ? left + 0.5f : -left - 0.5f;
        EXPECT_TRUE(near(shot.at(cut, 10.f), kRed, 8)) << shot.at(cut, 10.f);
        EXPECT_TRUE(near(shot.at(-left + 0.4f, 10.f), kBackground));
        for (float x = left + 0.05f; x < -left - 0.05f; x += 0.05f) {
            ASSERT_TRUE(inked(shot.at(x, 10.f))) << "seam at x " << x << ": " << shot.at(x, 10.f);
        }
    }
}

TEST_F(PictureModes, TurnedTiledSpriteTurnsAsOnePicture) {
    // A quarter turn brings the copies' row upright: the first (red) end at the bottom.
    load([&](Scene& s) {
        GameObject& o = s.createObject("Column");
        o.transform().setLocalScale({4.f, 4.f, 1.f});
        o.transform().setRotation(90.f);
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = sprite("test-red-blue");
        r.size = Vec2{2.f, 1.f};
        r.drawMode = DrawMode::Tiled;
    });
    const Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(0.f, -3.f), kRed, 8)) << shot.at(0.f, -3.f);
    EXPECT_TRUE(near(shot.at(0.f, -1.f), kBlue, 8)) << shot.at(0.f, -1.f);
    EXPECT_TRUE(near(shot.at(0.f, 1.f), kRed, 8)) << shot.at(0.f, 1.f);
    EXPECT_TRUE(near(shot.at(0.f, 3.f), kBlue, 8)) << shot.at(0.f, 3.f);
    EXPECT_TRUE(near(shot.at(3.f, 0.f), kBackground));
}

}  // namespace
}  // namespace engine::testing
