// The play scene's curtain and star pictures against the way the scene draws them, at every
// density the asset folder holds: a curtain's stretched folds match the ends they meet (no band
// where the strip is stretched), and the star copies fill their tile exactly and meet on empty
// sky (no seam, no star cut in half).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The sprite's pixels as ARGB words, whatever format the loader gave.
Surface pixelsOf(const engine::Sprite& sprite) {
    SDL_Surface* s = sprite.surface();
    return Surface(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                   SDL_FreeSurface);
}

Uint32 at(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// The largest difference of one channel between two rows.
int rowDifference(const SDL_Surface& s, int a, int b) {
    int most = 0;
    for (int x = 0; x < s.w; ++x) {
        const Uint32 p = at(s, x, a), q = at(s, x, b);
        for (int shift = 0; shift < 32; shift += 8) {
            most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                           static_cast<int>((q >> shift) & 0xFF)));
        }
    }
    return most;
}

// Screens whose pictures come at each of the densities 8, 16 and 24.
const GameWorldOptions kScreens[] = {{.width = 450, .height = 900},
                                     {.width = 1080, .height = 1920},
                                     {.width = 1440, .height = 3200}};

engine::Scene& playScene(GameWorld& w) {
    for (int i = 0; i < 10 && w.engine.scenes().current()->name() != "GameScene"; ++i) w.frames(1);
    return w.scene();
}

TEST(StretchedPicturesTest, CurtainFoldsMatchTheEndsTheyAreStretchedBetween) {
    for (const GameWorldOptions& screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        GameWorld w(screen);
        engine::GameObject* overlay = playScene(w).findByName("CanvasTransition");
        ASSERT_NE(overlay, nullptr);
        for (int half = 0; half < 2; ++half) {
            const auto* image = overlay->child(half)->getComponent<engine::UIImage>();
            ASSERT_NE(image, nullptr);
            ASSERT_EQ(image->drawMode, engine::DrawMode::Sliced);
            ASSERT_NE(image->sprite, nullptr);
            const Surface pixels = pixelsOf(*image->sprite);
            ASSERT_NE(pixels, nullptr);
            const float ppu = image->sprite->pixelsPerUnit();
            const int top = static_cast<int>(std::lround(image->border.top * ppu));
            const int bottom =
                pixels->h - static_cast<int>(std::lround(image->border.bottom * ppu));
            ASSERT_LT(top, bottom) << "no folds left between the ends";
            // Every fold row alike, and the ends' rows beside them within a shade.
            for (int y = top; y < bottom; ++y) ASSERT_EQ(rowDifference(*pixels, top, y), 0) << y;
            EXPECT_LE(rowDifference(*pixels, top, top - 1), 2);
            EXPECT_LE(rowDifference(*pixels, top, bottom), 2);
        }
    }
}

TEST(StretchedPicturesTest, StarCopiesFillTheirTileAndMeetOnEmptySky) {
    for (const GameWorldOptions& screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        GameWorld w(screen);
        engine::GameObject* stars = playScene(w).findByName("Stars");
        ASSERT_NE(stars, nullptr);
        for (int layer = 0; layer < 2; ++layer) {
            const auto* tile =
                stars->child(layer)->child(0)->getComponent<engine::SpriteRenderer>();
            ASSERT_NE(tile, nullptr);
            ASSERT_EQ(tile->drawMode, engine::DrawMode::Tiled);
            const engine::Vec3 scale = tile->transform().localScale();
            const engine::Vec2 covered{tile->baseSize().x * scale.x, tile->baseSize().y * scale.y};
            EXPECT_FLOAT_EQ(covered.x, 95.f);
            EXPECT_FLOAT_EQ(covered.y, 126.f);
            const engine::Vec2 copy = tile->sprite->size();
            const float across = covered.x / (copy.x * scale.x),
                        up = covered.y / (copy.y * scale.y);
            EXPECT_NEAR(across, std::round(across), 1e-4f) << "copies across a tile";
            EXPECT_NEAR(up, std::round(up), 1e-4f) << "copies up a tile";

            const Surface pixels = pixelsOf(*tile->sprite);
            ASSERT_NE(pixels, nullptr);
            int inked = 0;
            for (int y = 0; y < pixels->h; ++y) {
                for (int x = 0; x < pixels->w; ++x) {
                    const bool edge = x < 2 || y < 2 || x >= pixels->w - 2 || y >= pixels->h - 2;
                    const Uint32 alpha = at(*pixels, x, y) >> 24;
                    if (edge) {
                        ASSERT_EQ(alpha, 0u) << "a star at the edge, " << x << ", " << y;
                    }
                    if (alpha > 0) ++inked;
                }
            }
            EXPECT_GT(inked, 0);
        }
    }
}

}  // namespace
