/*
 * Checks that the texture cache reports whether a picture is fully opaque, both when it first
 * makes the texture and when it answers from the cache. Each case builds its own small surface,
 * which goes through a cache on a software renderer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// The fill is a raw pixel value in the given format, not a colour that gets converted.
SurfacePtr surface(Uint32 format, Uint32 fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 9, 7, 32, format), SDL_FreeSurface);
    if (s) SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

struct OpaqueCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases must not capture anything.
    SurfacePtr (*make)();
    bool opaque;
};
void PrintTo(const OpaqueCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureOpacity : public ::testing::TestWithParam<OpaqueCase> {};

// Only a picture with no see-through pixel at all may skip blending.
TEST_P(TextureOpacity, IsToldForEachPicture) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888),
                      SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextureCache cache(renderer);
        const SurfacePtr picture = GetParam().make();
        ASSERT_NE(picture, nullptr);
        // Starts as the wrong answer, so a get() that leaves the flag untouched fails.
        bool opaque = !GetParam().opaque;
        ASSERT_NE(cache.get(picture, &opaque), nullptr);
        EXPECT_EQ(opaque, GetParam().opaque);
        opaque = !GetParam().opaque;  // asked again, from the cache
        cache.get(picture, &opaque);
        EXPECT_EQ(opaque, GetParam().opaque);
    }
    SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureOpacity,
    ::testing::Values(
        OpaqueCase{"SolidWithAlpha", [] { return surface(SDL_PIXELFORMAT_ARGB8888, 0xFF336699u); },
                   true},
        OpaqueCase{"OnePixelAlmostSolid",
                   [] {
                       SurfacePtr s = surface(SDL_PIXELFORMAT_ABGR8888, 0xFFFFFFFFu);
                       // The last pixel of the 9x7 picture, so a scan that stops early misses it.
                       // Its alpha is 254 instead of 255.
                       const SDL_Rect one{8, 6, 1, 1};
                       SDL_FillRect(s.get(), &one, 0xFEFFFFFFu);
                       return s;
                   },
                   false},
        OpaqueCase{"Clear", [] { return surface(SDL_PIXELFORMAT_ARGB8888, 0u); }, false},
        OpaqueCase{"NoAlphaChannel", [] { return surface(SDL_PIXELFORMAT_RGB888, 0x102030u); },
                   true},
        OpaqueCase{"ColourKeyed",
                   [] {
                       SurfacePtr s = surface(SDL_PIXELFORMAT_RGB888, 0x102030u);
                       // The key equals the fill, so every pixel is see-through although the
                       // format has no alpha channel.
                       SDL_SetColorKey(s.get(), SDL_TRUE, 0x102030u);
                       return s;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
