// What a frame shows: the background, which of two overlapping drawables ends on top, which
// objects take part, and the textures kept between frames.

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace engine::testing {
namespace {

// Sets no position, so a test's sprites lie over one another, ten world units wide, and the colour
// at (0, 0) tells which of them was drawn last.
SpriteRenderer& addSprite(Scene& s, const std::string& picture, int order,
                          GameObject* parent = nullptr) {
    GameObject& o = s.createObject(picture, parent);
    o.transform().setLocalScale({10.f, 10.f, 1.f});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = SpriteLibrary::shared().get(picture);
    r.sortingOrder = order;
    return r;
}

// A plain green UI rectangle under a new canvas.
UIImage& addCanvasImage(Scene& s, int canvasOrder) {
    GameObject& root = s.createObject("Canvas");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = canvasOrder;
    GameObject& o = s.createObject("Image", &root);
    auto& image = o.addComponent<UIImage>();
    image.color = {0.f, 1.f, 0.f, 1.f};
    image.size = Vec2{10.f, 10.f};
    return image;
}

struct OrderCase {
    int first, second;  // sorting orders of the red sprite (first in hierarchy), then the blue
    // The colour expected where the two sprites overlap.
    Rgb top;
};
// GoogleTest finds this by argument lookup and prints it in a failure in place of the struct's raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << "red " << c.first << ", blue " << c.second;
}

class SpriteSortingOrder : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteSortingOrder, HigherOrderDrawsOnTopThenLaterInHierarchy) {
    const OrderCase c = GetParam();
    load([&](Scene& s) {
        addSprite(s, "test-red", c.first);
        addSprite(s, "test-blue", c.second);
    });
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), c.top));
}

// On equal orders the blue sprite wins, being created later; otherwise the higher number wins,
// also below zero: -1 draws over -2, and 0 over -1.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteSortingOrder,
                         ::testing::Values(OrderCase{0, 0, kBlue}, OrderCase{1, 0, kRed},
                                           OrderCase{0, -1, kRed}, OrderCase{-2, -1, kBlue},
                                           OrderCase{5, 3, kRed}),
                         [](const auto& info) {
                             // Test names take no minus sign, so the case {-2, -1} is called
                             // "Redminus2Blueminus1".
                             auto n = [](int v) {
                                 return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                             };
                             return "Red" + n(info.param.first) + "Blue" + n(info.param.second);
                         });

TEST_F(RenderTest, CanvasElementsDrawAboveWorldSpritesOfTheirOrder) {
    SpriteRenderer* red = nullptr;
    load([&](Scene& s) {
        // Created first and with the same order as the sprite, so hierarchy order alone would
        // leave the image underneath; green on top shows that the canvas wins the tie.
        addCanvasImage(s, 0);
        red = &addSprite(s, "test-red", 0);  // later in the hierarchy, still below the canvas
    });
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kGreen));
    // Changed between two shots without loading the scene again, so the order has to be read anew
    // for each frame. Order 1 beats the canvas's 0.
    red->sortingOrder = 1;
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kRed));
}

TEST_F(RenderTest, CanvasesDrawInTheirOwnOrderWhateverTheirElementsSay) {
    load([&](Scene& s) {
        addCanvasImage(s, 3);
        // A sprite renderer inside a canvas takes the canvas's order, not its own.
        GameObject& root = s.createObject("Lower canvas");
        root.addComponent<Canvas>().sortingOrder = 1;
        // Both its own order of 100 and its later place in the hierarchy would put blue on top.
        // Only the canvas orders, 3 against 1, give green.
        addSprite(s, "test-blue", 100, &root);
    });
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kGreen));
}

TEST_F(RenderTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    GameObject* parent = nullptr;
    load([&](Scene& s) {
        addSprite(s, "test-red", 0);
        parent = &s.createObject("Hidden parent");
        // The child stays active itself and has the red sprite's order, so it covers red whenever
        // its parent is shown. Red in the first shot therefore means that the parent's state hid
        // the child too.
        addSprite(s, "test-blue", 0, parent);
    });
    parent->setActive(false);
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kRed));
    parent->setActive(true);
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kBlue));
}

TEST_F(RenderTest, KeptObjectsDrawWithTheCurrentSceneAndAboveIt) {
    // The kept sprite has the same order, 0, as those of the next scene, so the order cannot
    // decide which one is on top.
    load([&](Scene& s) { engine_.scenes().keep(addSprite(s, "test-red", 0).gameObject()); });
    engine_.registerScene("Next", [](Scene& s) {
        GameObject& cam = s.createObject("Main Camera");
        cam.addComponent<Camera>();
        // Covers x from 15 to 25, clear of the kept sprite's -5 to 5. It shows that the new scene
        // is drawn as well, while the second blue sprite lies right under the kept one.
        addSprite(s, "test-blue", 0).transform().setPosition({20.f, 0.f, 0.f});
        addSprite(s, "test-blue", 0);
    });
    engine_.scenes().loadNow("Next");
    // The shot maps world points with the engine's current main camera. The fixture's camera_ is
    // set only by load() and still refers to the camera of the first scene, so it is not used from
    // here on.
    Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(20.f, 0.f), kBlue));
    EXPECT_TRUE(near(shot.at(0.f, 0.f), kRed));
}

TEST_F(RenderTest, BackgroundIsTheCameraColour) {
    load([](Scene&) {});
    camera_->backgroundColor = Color::bytes(200, 100, 50);
    Shot shot = shoot();
    // Two opposite corners, so the colour has to fill the whole 540x1080 frame.
    EXPECT_TRUE(near(shot.pixel(0, 0), {200, 100, 50}));
    EXPECT_TRUE(near(shot.pixel(539, 1079), {200, 100, 50}));
}

// A software renderer kept across frames, as the game's window keeps its renderer.
class LiveRenderer {
public:
    LiveRenderer()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_)) {}
    ~LiveRenderer() {
        // The order matters: textures belong to the renderer and must go while it lives, and the
        // renderer draws into the surface, which is therefore freed last.
        scene.releaseTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    // Draws one frame and returns the pixel at (x, y), counted from the top-left corner.
    Rgb draw(Engine& engine, int x, int y) {
        scene.draw(engine, renderer_);
        // SDL queues drawing commands. Without the flush the surface, read directly below, could
        // still hold the previous frame.
        SDL_RenderFlush(renderer_);
        // Indexing by width instead of pitch works because rows of 540 four-byte pixels need no
        // padding.
        const Uint32 v = static_cast<const Uint32*>(target_->pixels)[y * target_->w + x];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    size_t textures() const { return scene.textureCount(renderer_); }

    SceneRenderer scene;

private:
    // Declared before renderer_ because members are initialised in this order, and the renderer is
    // created on the surface.
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
};

TEST_F(RenderTest, ReplacedPictureShowsUnderTheSamePointerWithoutAStaleTexture) {
    const Sprite* before = SpriteLibrary::shared().add("test-replaced", picture(kRed, kRed));
    load([&](Scene& s) {
        GameObject& o = s.createObject("Replaced");
        o.transform().setLocalScale({10.f, 10.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = before;
    });
    LiveRenderer live;
    // The middle of the target, which is world (0, 0) under the fixture's camera. This draw also
    // leaves a red texture in the live renderer, the one that must not be shown again below.
    EXPECT_TRUE(near(live.draw(engine_, 270, 540), kRed));
    // Adding under a known name swaps the picture behind the same Sprite. The pointer held by the
    // scene stays good, but it cannot tell a cache that the picture has changed.
    const Sprite* after = SpriteLibrary::shared().add("test-replaced", picture(kBlue, kBlue));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(near(live.draw(engine_, 270, 540), kBlue));
}

TEST_F(RenderTest, TexturesOfTextsNoLongerShownAreFreed) {
    UIText* text = nullptr;
    load([&](Scene& s) {
        SpriteLibrary::shared().setAssetDir(GLOWCRATER_ASSET_DIR);
        GameObject& root = s.createObject("Canvas");
        root.addComponent<Canvas>();
        text = &s.createObject("Score", &root).addComponent<UIText>();
        text->fontSize = 4.f;
    });
    LiveRenderer live;
    size_t most = 0;
    for (int i = 0; i < 1500; ++i) {
        text->text = std::to_string(i);
        live.draw(engine_, 0, 0);
        // The peak is kept, not the last count, since a count taken just after textures were freed
        // would hide a pile-up before it.
        most = std::max(most, live.textures());
    }
    SpriteLibrary::shared().setAssetDir("assets");
    // More than 10 shows that textures do outlive their frame, so the upper limit means something.
    // Under 400, far below the 1500 different strings, shows that old ones are let go along the
    // way.
    EXPECT_GT(most, 10u);
    EXPECT_LT(most, 400u);
}

TEST_F(RenderTest, AWindowFrameWithoutACameraIsBlack) {
    // The camera's object hidden: the kept canvas, a texture or the output itself, shows black,
    // as a frame drawn whole does, never the last frame drawn with the camera.
    load([](Scene& s) {
        GameObject& o = s.createObject("Panel");
        o.transform().setLocalScale({20.f, 40.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = sprite("test-red");
    });
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "on the output" : "in a texture");
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        // Reads the centre pixel, row 540 and column 270, once the queued drawing has reached the
        // surface.
        const auto middle = [&] {
            SDL_RenderFlush(renderer);
            const Uint32 v = static_cast<const Uint32*>(target->pixels)[540 * target->w + 270];
            return Rgb{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                       static_cast<int>(v & 0xFF)};
        };
        {
            SceneRenderer scene;
            scene.setOutputKept(kept);
            // The first pass ends with the camera hidden, so the second has to show it again.
            camera_->gameObject().setActive(true);
            ASSERT_TRUE(scene.drawFrame(engine_, renderer, {0, 0, 540, 1080}));
            EXPECT_TRUE(near(middle(), kRed));
            camera_->gameObject().setActive(false);
            ASSERT_EQ(engine_.mainCamera(), nullptr);
            EXPECT_TRUE(scene.drawFrame(engine_, renderer, {0, 0, 540, 1080}));
            // Tolerance 3 tells black from the old red and also from the camera's default
            // background, whose blue is 40.
            EXPECT_TRUE(near(middle(), {0, 0, 0}));
            // Must come before the renderer is destroyed below. The inner block ends the
            // SceneRenderer's life before that as well.
            scene.releaseTextures(renderer);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
}

}  // namespace
}  // namespace engine::testing
