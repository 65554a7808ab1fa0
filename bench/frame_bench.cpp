// Frame cost of a busy scene: engine.frame(1/60) plus drawing the frame through SDL's software
// renderer at 540x1080, the size the headless runs and screenshots use. Pictures are generated,
// so no asset files are needed.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 1080;

// A 128x128 soft-edged disc (4 world units), light so that tints show, like the game's art.
SDL_Surface* disc(Uint8 shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float d = std::hypot(x - 63.5f, y - 63.5f);
            const float a = std::clamp(62.f - d, 0.f, 1.f);
            const Uint32 alpha = static_cast<Uint32>(a * 255.f);
            px[y * (s->pitch / 4) + x] = (alpha << 24) | (shade << 16) | (shade << 8) | shade;
        }
    }
    return s;
}

void registerPictures() {
    static const bool done = [] {
        for (int i = 0; i < 8; ++i) {
            SpriteLibrary::shared().add("bench-disc-" + std::to_string(i),
                                        disc(static_cast<Uint8>(160 + i * 12)));
        }
        return true;
    }();
    (void)done;
}

// Wanders and turns every frame, as the game's animated pieces do.
class Wander : public Behaviour {
public:
    const char* typeName() const override { return "Wander"; }
    void onUpdate() override {
        phase_ += engine().time().deltaTime;
        Vec3 p = transform().localPosition();
        p.x += std::sin(phase_ * 2.f + seed) * 0.2f;
        p.y += std::cos(phase_ * 1.5f + seed) * 0.2f;
        transform().setLocalPosition(p);
        transform().setLocalRotation(transform().localRotation() + 1.f);
    }
    float seed = 0.f;

private:
    float phase_ = 0.f;
};

// Physics bodies: every other wandering piece becomes a dynamic box that falls onto a static
// floor across the bottom of the screen, and stops wandering.
void addPhysicsBodies(Scene& scene, const std::vector<GameObject*>& pieces) {
    GameObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0.f, -60.f, 0.f});
    floor.addComponent<BoxCollider>().setSize({70.f, 2.f});
    for (size_t i = 0; i < pieces.size(); i += 2) {
        GameObject& o = *pieces[i];
        if (auto* w = o.getComponent<Wander>()) w->setEnabled(false);
        o.addComponent<Rigidbody>();
        o.addComponent<BoxCollider>().setSize({3.f, 3.f});
    }
}

void buildScene(Scene& scene, int pieces, bool withBodies) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.addComponent<Camera>().orthographicSize = 63.f;
    cam.transform().setPosition({0.f, 0.f, -10.f});

    // A full-screen backdrop, as the game's sky is.
    GameObject& sky = scene.createObject("Sky");
    sky.transform().setLocalScale({20.f, 32.f, 1.f});
    auto& skyRenderer = sky.addComponent<SpriteRenderer>();
    skyRenderer.sprite = SpriteLibrary::shared().get("bench-disc-0");
    skyRenderer.sortingOrder = -10;

    std::vector<GameObject*> moving;
    for (int i = 0; i < pieces; ++i) {
        GameObject& o = scene.createObject("Piece " + std::to_string(i));
        const float fx = static_cast<float>((i * 37) % 61) - 30.f;
        const float fy = static_cast<float>((i * 53) % 121) - 60.f;
        o.transform().setPosition({fx, fy, 0.f});
        const float scale = 0.6f + static_cast<float>(i % 5) * 0.3f;
        o.transform().setLocalScale({scale, scale, 1.f});
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = SpriteLibrary::shared().get("bench-disc-" + std::to_string(i % 8));
        r.color = {0.5f + (i % 3) * 0.25f, 0.4f + (i % 4) * 0.2f, 1.f, i % 7 == 0 ? 0.6f : 1.f};
        r.flipX = i % 2 == 0;
        r.sortingOrder = i % 4;
        o.addComponent<Wander>().seed = static_cast<float>(i);
        moving.push_back(&o);
    }

    // An overlay: score text and a few buttons' images.
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>().sortingOrder = 10;
    auto& score = scene.createObject("Score", &canvas).addComponent<UIText>();
    score.text = "1234";
    score.fontSize = 10.f;
    score.transform().setLocalPosition({0.f, 50.f, 0.f});
    for (int i = 0; i < 6; ++i) {
        GameObject& b = scene.createObject("Button " + std::to_string(i), &canvas);
        b.transform().setLocalPosition({-25.f + i * 10.f, -50.f, 0.f});
        b.transform().setLocalScale({2.f, 2.f, 1.f});
        b.addComponent<UIImage>().sprite = SpriteLibrary::shared().get("bench-disc-3");
    }

    if (withBodies) addPhysicsBodies(scene, moving);
}

EngineConfig benchConfig() {
    EngineConfig config;
    config.screen = {kWidth, kHeight, 160};
    config.audio = "none";
    return config;
}

// state.range(0): pieces; state.range(1): 1 to give half of them physics bodies; state.range(2):
// 1 to draw each frame; state.range(3): 1 to remember the drawn poses and, when drawing, draw
// each frame twice, halfway from the last one and whole, as a window at 120 Hz does.
void BM_Frame(benchmark::State& state) {
    Log::setEcho(false);
    registerPictures();
    const int pieces = static_cast<int>(state.range(0));
    const bool bodies = state.range(1) != 0;
    const bool drawing = state.range(2) != 0;
    const bool between = state.range(3) != 0;
    Engine engine(benchConfig());
    engine.poses().setRemembering(between);
    engine.registerScene("Bench", [&](Scene& s) { buildScene(s, pieces, bodies); });
    engine.scenes().loadNow("Bench");

    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SceneRenderer scene;
    for (auto _ : state) {
        engine.frame(1.f / 60.f);
        if (drawing && between) {
            scene.draw(engine, renderer, 0.5f);
            SDL_RenderFlush(renderer);
        }
        if (drawing) {
            scene.draw(engine, renderer);
            SDL_RenderFlush(renderer);
        }
        benchmark::ClobberMemory();
    }
    scene.releaseTextures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    state.SetLabel(std::to_string(pieces) + " sprites" + (bodies ? " + bodies" : "") +
                   (drawing ? (between ? ", drawn halfway and whole" : ", drawn") : ", not drawn") +
                   (between && !drawing ? ", poses remembered" : ""));
}

BENCHMARK(BM_Frame)
    ->Args({300, 0, 1, 0})
    ->Args({300, 1, 1, 0})
    ->Args({300, 1, 0, 0})
    ->Args({300, 1, 0, 1})
    ->Args({300, 1, 1, 1})
    ->Args({600, 1, 1, 0})
    ->Unit(benchmark::kMillisecond);

// Where a canvas benchmark draws: SDL's software renderer, or Mesa's GL through a hidden window
// of SDL's offscreen video driver (as a window on this machine draws).
class BenchOutput {
public:
    explicit BenchOutput(bool gl) {
        if (gl) {
            video_ = !SDL_GetCurrentVideoDriver() && SDL_VideoInit("offscreen") == 0;
            window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            renderer_ =
                window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        } else {
            surface_ =
                SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
    }
    ~BenchOutput() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (video_) SDL_VideoQuit();
    }
    BenchOutput(const BenchOutput&) = delete;
    BenchOutput& operator=(const BenchOutput&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A window's frame: engine.frame(1/60) plus bringing the kept canvas up to date through
// drawFrame (only what changed drawn again, still layers) and copying it to the output.
// state.range(0): pieces; state.range(1): 1 to give half of them physics bodies (they fall and
// come to rest, so part of the scene stands still); state.range(2): 1 to draw through GL.
void BM_CanvasFrame(benchmark::State& state) {
    Log::setEcho(false);
    registerPictures();
    const int pieces = static_cast<int>(state.range(0));
    const bool bodies = state.range(1) != 0;
    const bool gl = state.range(2) != 0;
    Engine engine(benchConfig());
    engine.registerScene("Bench", [&](Scene& s) { buildScene(s, pieces, bodies); });
    engine.scenes().loadNow("Bench");
    BenchOutput output(gl);
    if (!output.renderer()) {
        state.SkipWithError(("no renderer: " + std::string(SDL_GetError())).c_str());
        return;
    }
    SceneRenderer scene;
    const SDL_Rect band{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        engine.frame(1.f / 60.f);
        scene.drawFrame(engine, output.renderer(), band);
        SDL_RenderFlush(output.renderer());
        benchmark::ClobberMemory();
    }
    scene.releaseTextures(output.renderer());
    state.SetLabel(std::to_string(pieces) + " sprites" + (bodies ? " + bodies" : "") +
                   (gl ? ", canvas through GL" : ", canvas through software"));
}

BENCHMARK(BM_CanvasFrame)
    ->Args({300, 1, 0})
    ->Args({300, 1, 1})
    ->Args({30, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
