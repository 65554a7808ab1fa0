// Drawing only what changed: a canvas brought up to date frame by frame shows exactly the pixels
// of drawing everything, whether it is a texture copied to the output or the output itself.

#include "GameWorld.h"
#include "RenderFixture.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Menu/MenuWorld.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIText.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {
namespace {

// How a canvas is kept: a texture copied to the output, or the output itself; and what draws:
// SDL's software renderer, or Mesa's GL through a hidden window of SDL's offscreen video driver
// (as a window on this machine draws).
// Or, `whole`, no canvas: each frame that changed drawn whole onto the output (as in a browser).
struct Way {
    bool onOutput;
    bool gl;
    bool whole = false;
};

std::string wayName(const ::testing::TestParamInfo<Way>& info) {
    return std::string(info.param.gl ? "Gl" : "Software") + (info.param.whole ? "WholeOnTheOutput"
                                                             : info.param.onOutput ? "OnTheOutput"
                                                                                   : "InATexture");
}

const std::vector<Way> kWays = {{false, false}, {true, false}, {false, true}, {true, true}};

// An output as a window has: the back buffer of a hidden window of SDL's offscreen driver, or
// the pixels of a software renderer.
class Output {
public:
    Output(int w, int h, bool gl) {
        if (gl) {
            window_ = SDL_CreateWindow("canvas test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            renderer_ =
                window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
    }
    ~Output() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Draws each frame through the canvas and whole, each on an output of the same kind (a texture
// and the back buffer are rasterised the other way up), and compares.
class Comparer {
public:
    Comparer(int w, int h, Way way)
        : w_(w),
          h_(h),
          checked_(way.gl),
          ownsVideo_(way.gl && !SDL_GetCurrentVideoDriver() && SDL_VideoInit("offscreen") == 0),
          canvasOut_(w, h, way.gl),
          wholeOut_(w, h, way.gl) {
        if (!way.onOutput && wholeOut_.renderer()) {
            // The canvas is a texture, copied as it is: the whole frame goes into one too.
            wholeTexture_ = SDL_CreateTexture(wholeOut_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, w, h);
        }
        canvas_.setOutputKept(way.onOutput && !way.whole);
        canvas_.setDrawnWhole(way.whole);
    }
    ~Comparer() {
        canvas_.releaseTextures(canvasOut_.renderer());
        whole_.releaseTextures(wholeOut_.renderer());
        if (wholeTexture_) SDL_DestroyTexture(wholeTexture_);
    }
    // Whether this machine can draw this way (GL needs Mesa's EGL).
    bool ready() const { return canvasOut_.renderer() && wholeOut_.renderer(); }

    // Returns whether the canvas drew anything; fails the test at the first pixel apart.
    bool frame(Engine& engine, const std::string& what) {
        const bool drew = canvas_.drawFrame(engine, canvasOut_.renderer(), {0, 0, w_, h_});
        const auto drawn = read(canvasOut_.renderer());
        SDL_Renderer* r = wholeOut_.renderer();
        SDL_SetRenderTarget(r, wholeTexture_);
        whole_.draw(engine, r);
        const auto whole = read(r);
        SDL_SetRenderTarget(r, nullptr);
        const auto apart = std::mismatch(drawn.begin(), drawn.end(), whole.begin());
        EXPECT_TRUE(apart.first == drawn.end())
            << what << ": first pixel apart at (" << (apart.first - drawn.begin()) % w_ << ", "
            << (apart.first - drawn.begin()) / w_ << ")" << std::hex << ": 0x" << *apart.first
            << " drawn, 0x" << *apart.second << " whole";
        return drew;
    }
    // Share of the screen the last frame drew again.
    double redrawnShare() const {
        return static_cast<double>(canvas_.redrawnPixels()) / (static_cast<double>(w_) * h_);
    }
    // Pixels the last frame drew, canvas copy included, as a share of the screen's.
    double drawnShare() const {
        return static_cast<double>(canvas_.drawnPixels()) / (static_cast<double>(w_) * h_);
    }
    const SceneRenderer& drawer() const { return canvas_; }

private:
    std::vector<Uint32> read(SDL_Renderer* r) const {
        std::vector<Uint32> pixels(static_cast<size_t>(w_) * h_);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w_ * 4);
        for (Uint32& p : pixels) p |= 0xFF000000u;  // the output's alpha is not shown
        return pixels;
    }

    int w_, h_;
    // Mesa's GL keeps allocations to the end, on its own threads too, in modules unloaded by
    // then, which the leak checker reports but can neither name nor suppress: a process that
    // brings GL up has its leaks checked before it does, and not at its end. The software ways
    // check the same drawing for leaks to their end.
    struct LeaksCheckedNow {
        explicit LeaksCheckedNow(bool gl) {
#if defined(__SANITIZE_ADDRESS__)
            if (gl) __lsan_do_leak_check();
#else
            (void)gl;
#endif
        }
    } checked_;
    struct Video {
        bool owned;
        explicit Video(bool started) : owned(started) {}
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video() {
            if (owned) SDL_VideoQuit();
        }
    } ownsVideo_;
    Output canvasOut_, wholeOut_;
    SDL_Texture* wholeTexture_ = nullptr;
    SceneRenderer canvas_, whole_;
};

class IncrementalDrawing : public RenderTest, public ::testing::WithParamInterface<Way> {
protected:
    ~IncrementalDrawing() override { SpriteLibrary::shared().setAssetDir("assets"); }
    void build() {
        SpriteLibrary::shared().setAssetDir(GLOWCRATER_ASSET_DIR);  // the font
        load([&](Scene& s) {
            for (int i = 0; i < 4; ++i) {
                GameObject& o = s.createObject("Still" + std::to_string(i));
                o.transform().setLocalPosition({-20.f + 12.f * i, 10.f, 0.f});
                o.transform().setLocalScale({10.f, 10.f, 1.f});
                o.addComponent<SpriteRenderer>().sprite = sprite("test-red-blue");
            }
            moving_ = &s.createObject("Moving");
            moving_->transform().setLocalScale({6.f, 6.f, 1.f});
            auto& r = moving_->addComponent<SpriteRenderer>();
            r.sprite = sprite("test-white");
            r.sortingOrder = 5;
            text_ = &s.createObject("Text").addComponent<UIText>();
            text_->text = "7";
        });
    }
    // Each change of what is shown that a frame must draw, in turn.
    std::vector<std::pair<const char*, std::function<void()>>> changes() {
        SpriteRenderer& still =
            *engine_.scenes().current()->find("Still1")->getComponent<SpriteRenderer>();
        return {
            {"moved",
             [&] {
                 moving_->transform().setLocalPosition({-14.f, 10.f, 0.f});
             }},
            {"turned", [&] { moving_->transform().setLocalRotation(30.f); }},
            {"faded", [&] { moving_->getComponent<SpriteRenderer>()->color.a = 0.5f; }},
            {"another picture",
             [&] { moving_->getComponent<SpriteRenderer>()->sprite = sprite("test-blue"); }},
            {"sent below", [&] { moving_->getComponent<SpriteRenderer>()->sortingOrder = -1; }},
            {"brought up", [s = &still] { s->sortingOrder = 6; }},
            {"text", [&] { text_->text = "8"; }},
            {"hidden", [&] { moving_->setActive(false); }},
            {"shown", [&] { moving_->setActive(true); }},
            {"camera",
             [&] {
                 camera_->transform().setPosition({0.f, -2.f, -10.f});
             }},
            {"background", [&] { camera_->backgroundColor = Color::bytes(60, 10, 10); }},
        };
    }
    GameObject* moving_ = nullptr;
    UIText* text_ = nullptr;
};

TEST_P(IncrementalDrawing, EveryChangeIsDrawnAndNothingElse) {
    build();
    Comparer c(540, 1080, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    EXPECT_TRUE(c.frame(engine_, "first"));
    EXPECT_FALSE(c.frame(engine_, "unchanged"));
    EXPECT_EQ(c.drawer().redrawnPixels(), 0);
    for (const auto& [what, change] : changes()) {
        change();
        EXPECT_TRUE(c.frame(engine_, what)) << what;
        EXPECT_FALSE(c.frame(engine_, std::string(what) + ", then still")) << what;
    }
}

// Drawn whole, a frame shows the same pixels; one that changed nothing draws nothing at all.
class WholeDrawing : public IncrementalDrawing {};

TEST_P(WholeDrawing, EveryChangeIsDrawnAndAStillFrameIsNot) {
    build();
    Comparer c(540, 1080, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    EXPECT_TRUE(c.frame(engine_, "first"));
    EXPECT_FALSE(c.frame(engine_, "unchanged"));
    for (const auto& [what, change] : changes()) {
        change();
        EXPECT_TRUE(c.frame(engine_, what)) << what;
        EXPECT_FALSE(c.frame(engine_, std::string(what) + ", then still")) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WholeDrawing,
                         ::testing::Values(Way{true, false, true}, Way{true, true, true}), wayName);

TEST_P(IncrementalDrawing, ASmallMoverRedrawsLittleOverAStillLayer) {
    build();
    Comparer c(540, 1080, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    for (int frame = 0; frame < 80; ++frame) {
        moving_->transform().setLocalPosition({-30.f + frame * 0.7f, 10.f - frame * 0.3f, 0.f});
        if (frame == 40) text_->text = "9";
        c.frame(engine_, "frame " + std::to_string(frame));
        if (frame > 0 && GetParam().gl) {  // software draws a changed frame whole
            EXPECT_LT(c.redrawnShare(), 0.05) << "frame " << frame;
        }
    }
    // A still picture under the layer that changes is drawn anew, never from the stale layer.
    engine_.scenes().current()->find("Still1")->getComponent<SpriteRenderer>()->color = {0.f, 1.f,
                                                                                         0.f, 1.f};
    EXPECT_TRUE(c.frame(engine_, "still picture recoloured"));
    moving_->transform().setLocalPosition({0.f, 0.f, 0.f});
    EXPECT_TRUE(c.frame(engine_, "after the layer went"));
}

// A sprite that counts the times it is drawn (measuring its reach does not count).
class CountedSprite : public SpriteRenderer {
public:
    void draw(const DrawContext& context, const Pose& pose) const override {
        if (!context.reach) ++draws;
        SpriteRenderer::draw(context, pose);
    }
    mutable int draws = 0;
};

// Runs frames 0 to warmUp - 1, then `counted` more, and returns how often the sprite was drawn
// in those.
template <class Frame>
int drawsAfter(CountedSprite& sprite, const Frame& frame, int warmUp, int counted) {
    for (int i = 0; i < warmUp; ++i) frame(i);
    sprite.draws = 0;
    for (int i = warmUp; i < warmUp + counted; ++i) frame(i);
    return sprite.draws;
}

TEST_P(IncrementalDrawing, AStillShadeOverAFlickerIsNotDrawnAgainWhereOnlyAHandMovesAboveIt) {
    // A flame flickering under a shade that spans the screen, and a hand moving over the shade
    // far from the flame: once the shade has faded in and come to rest, it is drawn again over
    // the flame only.
    GameObject *flame = nullptr, *hand = nullptr;
    CountedSprite* shade = nullptr;
    load([&](Scene& s) {
        // The pictures are 32 pixels at 100 a unit: a scale of 100 makes 32 units.
        GameObject& ground = s.createObject("Ground");
        ground.transform().setLocalPosition({0.f, -30.f, 0.f});
        ground.transform().setLocalScale({190.f, 100.f, 1.f});
        ground.addComponent<SpriteRenderer>().sprite = sprite("test-red-blue");
        flame = &s.createObject("Flame");
        flame->transform().setLocalPosition({-20.f, -30.f, 0.f});
        flame->transform().setLocalScale({10.f, 10.f, 1.f});
        auto& f = flame->addComponent<SpriteRenderer>();
        f.sprite = sprite("test-white");
        f.sortingOrder = 5;
        GameObject& band = s.createObject("Shade");
        band.transform().setLocalPosition({0.f, -30.f, 0.f});
        band.transform().setLocalScale({190.f, 40.f, 1.f});
        shade = &band.addComponent<CountedSprite>();
        shade->sprite = sprite("test-blue");
        shade->color.a = 0.5f;
        shade->sortingOrder = 8;
        hand = &s.createObject("Hand");
        hand->transform().setLocalScale({10.f, 10.f, 1.f});
        auto& h = hand->addComponent<SpriteRenderer>();
        h.sprite = sprite("test-white");
        h.sortingOrder = 10;
    });
    Comparer c(540, 1080, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    const auto frame = [&](int i) {
        flame->getComponent<SpriteRenderer>()->color.g = (i % 2) ? 0.4f : 0.8f;
        hand->transform().setLocalPosition({15.f + 0.2f * (i % 40), -32.f, 0.f});
        if (i < 40) shade->color.a = 0.3f + 0.005f * static_cast<float>(i);
        c.frame(engine_, "frame " + std::to_string(i));
    };
    const int draws = drawsAfter(*shade, frame, 120, 10);
    if (GetParam().gl) {  // software draws a changed frame whole
        // Once a frame for the whole picture the canvas is compared with, and once again into
        // the canvas, over the flame.
        EXPECT_EQ(draws, 2 * 10) << "the shade is drawn again over the hand too";
    }
    // The shade itself changes: drawn anew everywhere, never from the stale layer.
    shade->color.a = 0.7f;
    frame(130);
    for (int i = 131; i < 200; ++i) frame(i);
}

TEST_P(IncrementalDrawing, AFlickerAmongStillPicturesStaysOutOfTheStillLayer) {
    // From the bottom: ground, a still picture, a flame that changes every fourth frame, another
    // still picture, an ember moving every frame, and a still shade over it all. The still layer
    // holds the ground and the first picture for good; were it to take the flame too, it would
    // go at the next flicker, and the ground be drawn again into every changed rectangle.
    CountedSprite* ground = nullptr;
    GameObject *flame = nullptr, *ember = nullptr;
    load([&](Scene& s) {
        const auto add = [&](const char* name, float x, float scale, const char* picture,
                             int order) -> SpriteRenderer& {
            GameObject& o = s.createObject(name);
            o.transform().setLocalPosition({x, 0.f, 0.f});
            o.transform().setLocalScale({scale, scale, 1.f});
            auto& r = name == std::string("Ground") ? o.addComponent<CountedSprite>()
                                                    : o.addComponent<SpriteRenderer>();
            r.sprite = sprite(picture);
            r.sortingOrder = order;
            return r;
        };
        ground = static_cast<CountedSprite*>(&add("Ground", 0.f, 190.f, "test-red-blue", 0));
        add("Still", -20.f, 10.f, "test-blue", 1);
        flame = &add("Flame", -5.f, 10.f, "test-white", 2).gameObject();
        add("Beam", 10.f, 10.f, "test-blue", 3);
        ember = &add("Ember", 0.f, 3.f, "test-white", 4).gameObject();
        add("Shade", 0.f, 60.f, "test-blue", 5).color.a = 0.5f;
    });
    Comparer c(540, 1080, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    const auto frame = [&](int i) {
        flame->getComponent<SpriteRenderer>()->color.g = (i / 4) % 2 ? 0.4f : 0.8f;
        ember->transform().setLocalPosition({-5.f, -10.f + 0.1f * (i % 100), 0.f});
        c.frame(engine_, "frame " + std::to_string(i));
    };
    const int draws = drawsAfter(*ground, frame, 100, 60);
    if (GetParam().gl) {  // software draws a changed frame whole
        // Once a frame for the whole picture the canvas is compared with, never into the canvas.
        EXPECT_EQ(draws, 60) << "the still layer went and came back";
    }
}

TEST_P(IncrementalDrawing, WhatAnOpaquePictureHidesIsNotDrawnUnderIt) {
    // A flickering light and a few pictures behind a large opaque panel that slides a little
    // each frame (a curtain): where the panel hides them, only the panel is drawn again,
    // whether it is one picture or pieces that tile it.
    for (const DrawMode mode : {DrawMode::Simple, DrawMode::Sliced}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameObject* panel = nullptr;
        CountedSprite* light = nullptr;
        load([&](Scene& s) {
            GameObject& ground = s.createObject("Ground");
            ground.transform().setLocalScale({190.f, 200.f, 1.f});
            ground.addComponent<SpriteRenderer>().sprite = sprite("test-blue");
            for (int i = 0; i < 3; ++i) {
                GameObject& o = s.createObject("Behind" + std::to_string(i));
                o.transform().setLocalPosition({-6.f + 6.f * i, 0.f, 0.f});
                o.transform().setLocalScale({15.f, 15.f, 1.f});
                auto& r = o.addComponent<SpriteRenderer>();
                r.sprite = sprite("test-white");
                r.color.a = 0.6f;
                r.sortingOrder = 2 + i;
            }
            GameObject& l = s.createObject("Light");
            l.transform().setLocalScale({20.f, 20.f, 1.f});
            light = &l.addComponent<CountedSprite>();
            light->sprite = sprite("test-white");
            light->sortingOrder = 5;
            panel = &s.createObject("Panel");
            panel->transform().setLocalScale({80.f, 80.f, 1.f});
            auto& p = panel->addComponent<SpriteRenderer>();
            p.sprite = sprite("test-red-blue");
            p.sortingOrder = 8;
            p.drawMode = mode;
            p.border = {0.08f, 0.08f, 0.08f, 0.08f};
        });
        Comparer c(540, 1080, GetParam());
        if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
        const auto frame = [&](int i) {
            light->color.g = (i % 2) ? 0.3f : 0.9f;
            panel->transform().setLocalPosition({0.05f * (i % 20), 0.f, 0.f});
            c.frame(engine_, "frame " + std::to_string(i));
        };
        const int draws = drawsAfter(*light, frame, 40, 10);
        if (GetParam().gl) {  // software draws a changed frame whole
            EXPECT_EQ(draws, 10) << "the light is drawn into the canvas under the panel";
        }
        // Uncovered, it shows again.
        panel->setActive(false);
        frame(50);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, IncrementalDrawing, ::testing::ValuesIn(kWays), wayName);

// The real game at a small window, frame by frame: the start screen, a run, the pause, the
// game over, the menu's carousel swiped.
class RealScenes : public ::testing::TestWithParam<Way> {
protected:
    static constexpr int kW = 360, kH = 720;
    static GameWorldOptions small() {
        GameWorldOptions o;
        o.width = kW;
        o.height = kH;
        o.dpi = 160.f;
        return o;
    }
    // Runs and compares n frames; returns the largest share of the screen one frame redrew.
    static double run(GameWorld& w, Comparer& c, int n, const std::string& what) {
        double most = 0.0;
        for (int i = 0; i < n; ++i) {
            w.frames(1);
            c.frame(w.engine, what + " " + std::to_string(i));
            if (::testing::Test::HasFailure()) return most;
            most = std::max(most, c.redrawnShare());
        }
        return most;
    }
};

TEST_P(RealScenes, StartScreenRunPauseAndGameOverDrawAsAWhole) {
    GameWorld w(small());
    ASSERT_TRUE(w.openPlayScene());
    Comparer c(kW, kH, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    run(w, c, 2, "opening");
    // Only the flames, the embers, the alien, the best score and the swipe hint move.
    const double start = run(w, c, 60, "start screen");
    if (GetParam().gl) {  // software draws a changed frame whole
        EXPECT_LT(start, 0.3);
    }
    // A swipe below the plank starts the run.
    w.touch(RawKind::TouchDown, 1, kW * 0.5f, kH * 0.15f);
    for (int i = 1; i <= 8; ++i) {
        w.touch(RawKind::TouchMove, 1, kW * (0.5f + 0.03f * i), kH * 0.15f);
        run(w, c, 1, "swipe");
    }
    w.touch(RawKind::TouchUp, 1, kW * 0.74f, kH * 0.15f);
    run(w, c, 90, "run");
    ASSERT_TRUE(GameControler::instance->IsGameStarted());
    w.back();
    run(w, c, 30, "pausing");
    ASSERT_TRUE(GameControler::instance->IsGamePaused());
    // Paused, only the swipe hint keeps moving.
    const double paused = run(w, c, 60, "paused");
    if (GetParam().gl) {
        EXPECT_LT(paused, 0.15);
    }
    w.back();
    run(w, c, 30, "resumed");
    GameControler::instance->GameOver();
    run(w, c, 90, "game over");
}

TEST_P(RealScenes, AWideRunDrawsLittleMoreThanWhatMoves) {
    // 9:16: the star field shows, both layers moving every frame of the run.
    GameWorldOptions o = small();
    o.width = kH * 9 / 16;
    GameWorld w(o);
    ASSERT_TRUE(w.openPlayScene());
    Comparer c(o.width, kH, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    run(w, c, 40, "start screen");
    w.touch(RawKind::TouchDown, 1, o.width * 0.5f, kH * 0.15f);
    for (int i = 1; i <= 8; ++i) {
        w.touch(RawKind::TouchMove, 1, o.width * (0.5f + 0.03f * i), kH * 0.15f);
        run(w, c, 1, "swipe");
    }
    w.touch(RawKind::TouchUp, 1, o.width * 0.74f, kH * 0.15f);
    run(w, c, 40, "run starting");  // the still layer settles under the stars
    ASSERT_TRUE(GameControler::instance->IsGameStarted());
    double drawn = 0.0;
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames && !HasFailure(); ++i) {
        run(w, c, 1, "run");
        drawn += c.drawnShare();
    }
    // Drawn all over, the stars alone would draw the screen twice a frame. On the output, every
    // pixel drawn about once; in a texture, once more to copy it out. Software draws a
    // changed picture whole (its clipping of scaled pictures is not exact), so more.
    const double budget = (GetParam().onOutput ? 1.5 : 2.5) + (GetParam().gl ? 0.0 : 0.5);
    EXPECT_LT(drawn / kFrames, budget);
}

TEST_P(RealScenes, MenuSwipeDrawsAsAWhole) {
    MenuWorld m(small());
    ASSERT_TRUE(m.open());
    Comparer c(kW, kH, GetParam());
    if (!c.ready()) GTEST_SKIP() << "no GL here: " << SDL_GetError();
    run(m.w, c, 10, "menu");
    const Vec3 middle = m.find("CanvasCarrousel/Cartes").transform().position();
    Vec2 at{middle.x, middle.y};
    m.down(0, at);
    for (int i = 0; i < 12; ++i) {
        at.x -= 2.f;
        m.move(0, at);
        run(m.w, c, 1, "swipe");
    }
    m.up(0, at);
    run(m.w, c, 60, "settling");
}

INSTANTIATE_TEST_SUITE_P(Ways, RealScenes, ::testing::ValuesIn(kWays), wayName);

TEST(DirtyRegionTest, NearbyRectanglesJoinFarOnesStayApartAllStayOnTheCanvas) {
    DirtyRegion r(400, 800);
    EXPECT_TRUE(r.empty());
    r.add({-50, -50, 40, 40});  // off the canvas
    r.add({10, 10, 0, 5});      // empty
    EXPECT_TRUE(r.empty());
    r.add({10, 10, 10, 10});
    r.add({25, 12, 10, 10});    // close by: one rectangle
    r.add({300, 700, 20, 20});  // far: its own
    r.add({390, 790, 40, 40});  // cut to the canvas
    const auto& rects = r.rects();
    const std::vector<SDL_Rect> expected = {
        {10, 10, 25, 12}, {300, 700, 20, 20}, {390, 790, 10, 10}};
    ASSERT_EQ(rects.size(), expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(SDL_RectEquals(&rects[i], &expected[i])) << i;
    }

    // However many come, few rectangles are left, and each added one stays covered.
    DirtyRegion many(2000, 2000);
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 300; ++i) {
        added.push_back({(i * 379) % 1990, (i * 947) % 1990, 8, 8});
        many.add(added.back());
    }
    EXPECT_LE(many.rects().size(), DirtyRegion::kMaxRects);
    std::vector<bool> drawn(2000 * 2000, false);
    for (const SDL_Rect& m : many.rects()) {
        for (int y = m.y; y < m.y + m.h; ++y) {
            for (int x = m.x; x < m.x + m.w; ++x) drawn[static_cast<size_t>(y * 2000 + x)] = true;
        }
    }
    for (const SDL_Rect& a : added) {
        bool covered = true;
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x) {
                covered = covered && drawn[static_cast<size_t>(y * 2000 + x)];
            }
        }
        EXPECT_TRUE(covered) << a.x << "," << a.y;
    }
}

TEST(DirtyRegionTest, AnOverlapIsDrawnOnceWhereCuttingItAwayIsWorthIt) {
    // A hand and the trail behind it, whose end runs under the hand's top: the trail keeps
    // only what lies beside the hand.
    DirtyRegion hint(450, 900);
    hint.add({154, 724, 77, 81});
    hint.add({168, 725, 130, 14});
    const std::vector<SDL_Rect> apart = {{154, 724, 77, 81}, {231, 725, 67, 14}};
    ASSERT_EQ(hint.rects().size(), apart.size());
    for (size_t i = 0; i < apart.size(); ++i) {
        EXPECT_TRUE(SDL_RectEquals(&hint.rects()[i], &apart[i])) << i;
    }
    EXPECT_EQ(hint.area(), 77 * 81 + 67 * 14);

    // A sliver shared by two is drawn twice rather than cut into three more rectangles.
    DirtyRegion crossed(450, 900);
    crossed.add({100, 100, 40, 200});
    crossed.add({20, 180, 200, 3});
    EXPECT_EQ(crossed.rects().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
