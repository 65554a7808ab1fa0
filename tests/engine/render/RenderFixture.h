#pragma once

#include <unistd.h>
// A 540x1080 engine with one scene built by the test, generated pictures (no asset files) and
// screenshots read back pixel by pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::testing {

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb kBackground{20, 12, 40};  // the camera's default background
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

inline Uint32 argb(Rgb c) {
    return 0xFF000000u | (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) |
           static_cast<Uint32>(c.b);
}

// A 32x32 picture (one world unit) whose left and right halves, or top and bottom halves, have
// the given colours; a solid one when both are the same.
inline SDL_Surface* picture(Rgb first, Rgb second, bool sideBySide = true) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb(first));
    SDL_Rect half = sideBySide ? SDL_Rect{16, 0, 16, 32} : SDL_Rect{0, 16, 32, 16};
    SDL_FillRect(s, &half, argb(second));
    return s;
}

// A screenshot read back from its PNG.
class Shot {
public:
    Shot(SDL_Surface* surface, const Camera* camera) : surface_(surface, SDL_FreeSurface) {
        if (camera) {
            camera_ = camera->transform().position();
            ppu_ = camera->pixelsPerUnit();
        }
    }
    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // Pixel at (x, y) counted from the top-left corner.
    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    // Pixel under a world point, mapped as the camera of the shot saw it.
    Rgb at(float wx, float wy) const {
        const float px = (wx - camera_.x) * ppu_ + width() * 0.5f;
        const float py = (wy - camera_.y) * ppu_ + height() * 0.5f;
        return pixel(static_cast<int>(px), height() - 1 - static_cast<int>(py));
    }
    // Pixels differing from the background inside a world rectangle (centre, half sizes).
    int inkIn(float cx, float cy, float hw, float hh) const {
        int count = 0;
        for (float y = cy - hh; y <= cy + hh; y += 1.f / ppu_) {
            for (float x = cx - hw; x <= cx + hw; x += 1.f / ppu_) {
                if (!near(at(x, y), kBackground, 10)) ++count;
            }
        }
        return count;
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    Vec3 camera_{};
    float ppu_ = 1.f;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : engine_(quietConfig({540, 1080, 160})) {
        Log::setEcho(false);
        Log::clear();
        auto& lib = SpriteLibrary::shared();
        lib.add("test-red", picture(kRed, kRed));
        lib.add("test-blue", picture(kBlue, kBlue));
        lib.add("test-white", picture(kWhite, kWhite));
        lib.add("test-red-blue", picture(kRed, kBlue));
        lib.add("test-red-over-blue", picture(kRed, kBlue, false));  // red on top
    }
    ~RenderTest() override { Log::setEcho(true); }

    // Builds the scene: a camera (orthographic size 63, at z -10), then the test's objects.
    void load(std::function<void(Scene&)> build) {
        engine_.registerScene("RenderTest", [this, build](Scene& s) {
            GameObject& cam = s.createObject("Main Camera");
            camera_ = &cam.addComponent<Camera>();
            camera_->orthographicSize = 63.f;
            cam.transform().setPosition({0.f, 0.f, -10.f});
            build(s);
        });
        engine_.scenes().loadNow("RenderTest");
    }

    Shot shoot() {
        const auto path =
            std::filesystem::path(::testing::TempDir()) /
            ("render-" + std::to_string(::getpid()) + "-" + std::to_string(++shots_) + ".png");
        EXPECT_TRUE(saveScreenshot(engine_, path.string()));
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        SDL_Surface* pixels =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path);
        return Shot(pixels, engine_.mainCamera());
    }

    static const Sprite* sprite(const std::string& name) {
        return SpriteLibrary::shared().get(name);
    }

    Engine engine_;
    Camera* camera_ = nullptr;
    int shots_ = 0;
};

}  // namespace engine::testing
