// Every screen of the play scene fits the screen on every aspect the game supports, keeps its
// buttons clear of the control zone below the platform, and keeps the panel's labels on it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameWorld.h"
#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::GameObject;

// Opens the play scene at four screen sizes and walks it through its start, options, pause and
// game-over screens, measuring what each one draws. forEachShown visits the visible objects,
// drawnBox turns an object's image or text into a Box, and inside compares that Box with the
// screen or the panel. The screens share one scene, so options and pause are closed again before
// the next step.
struct Box {
    float left, right, bottom, top;
    // Positive slack allows an overhang, negative slack demands a margin: with slack -1 and an
    // outer left edge of -20, the inner one must be at -19 or further right.
    bool inside(const Box& o, float slack = 0.f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

Box around(engine::Vec3 c, engine::Vec2 size) {
    return {c.x - size.x / 2.f, c.x + size.x / 2.f, c.y - size.y / 2.f, c.y + size.y / 2.f};
}

// What an object draws, where it lands on the screen; false when it draws nothing.
bool drawnBox(const GameObject& o, Box& box) {
    const engine::Vec3 s = o.transform().lossyScale();
    const engine::Vec3 c = engine::drawnPosition(o);
    if (const auto* img = o.getComponent<engine::UIImage>()) {
        const engine::Vec2 b = img->baseSize();
        box = around(c, {b.x * s.x, b.y * s.y});
        return true;
    }
    if (const auto* t = o.getComponent<engine::UIText>()) {
        const engine::Vec2 size = t->textSize();
        // A text's position is its left or right edge when it is aligned that way, so the box's
        // centre is moved by half the width: left-aligned text 10 wide at x 4 covers 4 to 14.
        // Unlike the image above, the text's size is taken without the object's scale.
        const float dx = t->alignment == engine::TextAlign::Left    ? size.x / 2.f
                         : t->alignment == engine::TextAlign::Right ? -size.x / 2.f
                                                                    : 0.f;
        box = around({c.x + dx, c.y, 0.f}, size);
        return true;
    }
    return false;
}

void forEachShown(GameObject& o, const std::function<void(GameObject&)>& fn) {
    // A hidden object hides its children too, so the walk stops here even if a child is itself
    // active.
    if (!o.activeSelf()) return;
    fn(o);
    for (int i = 0; i < o.childCount(); ++i) forEachShown(*o.child(i), fn);
}

class ScreensFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreensFit, OnEveryAspect) {
    GameWorld w({.width = GetParam().first, .height = GetParam().second});
    ASSERT_TRUE(w.openPlayScene());
    GameControler& gc = *GameControler::instance;
    const float width = Variables::instance->GetGameWidth();
    const float height = Variables::instance->GetGameHeight();
    const float camY = w.engine.mainCamera()->transform().position().y;
    // The canvases are drawn around the camera, so the screen's box is centred on the camera's
    // height.
    const Box screen{-width / 2.f, width / 2.f, camY - height / 2.f, camY + height / 2.f};
    ASSERT_NE(gc.plateformeScript, nullptr);
    const float platformY = gc.plateformeScript->gameObject().transform().position().y;

    // Everything shown fits on the screen, except the dimmers meant to overhang it.
    auto fits = [&](const std::string& canvas) {
        forEachShown(*w.scene().find(canvas), [&](GameObject& o) {
            Box b{};
            if (o.name().find("Backdrop") != std::string::npos || !drawnBox(o, b)) return;
            EXPECT_TRUE(b.inside(screen)) << o.path() << " at " << b << " on " << screen;
        });
    };

    fits("CanvasStart");
    // A tap on a start-screen button must not land in the control zone below the platform.
    forEachShown(*w.scene().find("CanvasStart"), [&](GameObject& o) {
        if (const auto* button = o.getComponent<engine::Button>()) {
            const float bottom = button->centre().y - button->size.y / 2.f;
            EXPECT_GT(bottom, platformY + 10.f) << o.path();
        }
    });
    EXPECT_LT(w.scene().find("CanvasStart/Hand")->transform().position().y, platformY);

    gc.ClickOptionsButton();
    w.frames(60);
    fits("CanvasOptions");
    Box panel{};
    GameObject* panelObject = w.scene().find("CanvasOptions/Panel");
    ASSERT_TRUE(drawnBox(*panelObject, panel));
    forEachShown(*panelObject, [&](GameObject& o) {
        Box b{};
        // The panel is skipped because it would fail the margin against itself. That test comes
        // first, so parent() is asked only of objects below the panel, which have one.
        if (&o == panelObject || o.name() == "ButtonQuit" || o.parent()->name() == "ButtonQuit" ||
            !drawnBox(o, b)) {
            return;  // the quit button sits on the panel's corner
        }
        EXPECT_TRUE(b.inside(panel, -1.f)) << o.path() << " at " << b << " on " << panel;
    });
    gc.QuitOptions();

    gc.StartGame();
    // Four digits make the widest row the score can show.
    gc.canvasGameScript->ChangeScore(8888);
    // Pausing brings up the overlay's button and hand, which forEachShown would otherwise pass
    // over.
    gc.StartPause();
    w.frames(30);
    fits("CanvasGame");
    EXPECT_LT(w.scene().find("CanvasGame/PauseHand/Hand")->transform().position().y, platformY);
    EXPECT_GT(w.scene().find("CanvasGame/PauseButton")->transform().position().y, platformY + 10.f);
    gc.EndPause();

    gc.GameOver();
    w.frames(120);  // the title in place, the hand bobbing
    fits("CanvasGameOver");
}

// From 3:4 to 9:21, all 1080 wide. The test names read like 1080x1440, as GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreensFit,
                         ::testing::Values(std::pair{1080, 1440}, std::pair{1080, 1920},
                                           std::pair{1080, 2340}, std::pair{1080, 2520}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
