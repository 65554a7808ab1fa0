// The play scene's screens: the score and pause overlay, the start screen, the game-over screen
// and the options panel. Each is a screen-space canvas, so a jolt of the camera leaves it still.
// Heights are measured from the screen's top and bottom edges so that every aspect from 3:4 to
// 9:21 keeps the same composition; widths stay within the 63-unit playfield.

#include <string>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/CanvasGameOverScript.h"
#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/Game/CanvasStartScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/OptionsScript.h"
#include "Scripts/Game/PauseHandScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Above the world and below the curtain; later screens cover earlier ones.
constexpr int kGameOrder = 100;
constexpr int kStartOrder = 110;
constexpr int kGameOverOrder = 120;
constexpr int kOptionsOrder = 130;

// The swipe hint's hand, in the control zone under the platform (which stands 43 units above
// the bottom edge); its fingertip is 3 left of and 4.9 above the
// picture's centre, and the trail runs at the fingertip's height.
constexpr float kHintHandAboveBottom = 19.f;
constexpr engine::Vec2 kFingertip{-3.f, 4.9f};

struct Frame {
    float width;
    float height;
    float top() const { return height / 2.f; }
    float bottom() const { return -height / 2.f; }
};

std::vector<const engine::Sprite*> pictures(const std::string& stem, int count) {
    std::vector<const engine::Sprite*> out;
    for (int i = 0; i < count; ++i) out.push_back(Scenes::sprite(stem + std::to_string(i)));
    return out;
}

GameObject& canvas(engine::Scene& scene, const std::string& name, int order) {
    GameObject& root = Scenes::object(scene, nullptr, name);
    root.addComponent<engine::Canvas>().sortingOrder = order;
    return root;
}

GameObject& group(GameObject& parent, const std::string& name, Vec3 position = {}) {
    return Scenes::object(parent.scene(), &parent, name, position);
}

// A full-screen dimmer, one unit square: the screen's script scales it over the screen.
engine::UIImage& dimmer(GameObject& parent, const std::string& name, const std::string& picture) {
    return Scenes::image(parent, name, picture, {}, {1.f, 1.f});
}

void hintCaption(GameObject& parent, float y, const std::string& words) {
    Scenes::text(parent, "Caption", words, {0.f, y, 0.f}, 3.2f, Scenes::kCream);
}

// Score row, pause backdrop, pause button and swipe hint. Children by index: 0 backdrop,
// 1 pause button, 2 score row, 3 spare, 4 swipe hint.
CanvasGameScript& buildGameCanvas(engine::Scene& scene, const Frame& f, GameControler* gc) {
    GameObject& root = canvas(scene, "CanvasGame", kGameOrder);
    auto& script = root.addComponent<CanvasGameScript>();
    script.spritesChiffres = pictures("Digit", 10);

    dimmer(root, "PauseBackdrop", "PauseBackdrop").gameObject().setActive(false);

    // The pause button resumes the run, as a touch below the platform does.
    auto& pause = Scenes::button(root, "PauseButton", "ButtonPause", {0.f, f.top() - 52.f, 0.f},
                                 {16.f, 16.f}, "GameControler.EndPause", [gc] {
                                     if (gc) gc->EndPause();
                                 });
    Scenes::text(pause.gameObject(), "Title", "Paused", {0.f, 14.f, 0.f}, 7.f);
    pause.gameObject().setActive(false);

    // The digits rest on the row's line, 9 apart; before the first point only digit 0 shows.
    GameObject& row = group(root, "Score", {0.f, f.top() - 14.f, 0.f});
    for (int j = 0; j < 4; ++j) {
        auto& digit = Scenes::image(row, "Digit" + std::to_string(j), j == 0 ? "Digit0" : "",
                                    {0.f, 0.f, 0.f}, {7.f, 10.f});
        digit.gameObject().setActive(j == 0);
    }
    row.setActive(false);

    // The slot between the score row and the hint is kept free so that the hint stays fourth.
    group(root, "Spare");

    const float handY = f.bottom() + kHintHandAboveBottom;
    GameObject& hint = group(root, "PauseHand");
    hint.addComponent<PauseHandScript>();
    Scenes::image(hint, "Trail", "HandTrail", {0.f, handY + kFingertip.y - 0.4f, 0.f});
    Scenes::image(hint, "Hand", "Hand", {0.f, handY, 0.f});
    hintCaption(hint, f.bottom() + 7.f, "Swipe below the plank to play on");
    hint.setActive(false);
    return script;
}

// Children by index: 0 the title, 1 best-score button (its four digits), 2 options button,
// 3 characters button (alien body, eyes, eyelids), 4 the hint's trail, 5 its hand.
CanvasStartScript& buildStartScreen(engine::Scene& scene, const Frame& f, GameControler* gc) {
    GameObject& root = canvas(scene, "CanvasStart", kStartOrder);
    auto& script = root.addComponent<CanvasStartScript>();
    script.spritesChiffres = pictures("DigitSmall", 10);
    script.spritesOptions = pictures("ButtonOptions", 4);

    Scenes::image(root, "Title", "TitleGlowCrater", {0.f, f.top() - 18.f, 0.f});

    const float rowY = f.top() - 35.f;
    // The best score's button opens the leaderboard.
    auto& best = Scenes::button(root, "ButtonBestScore", "ButtonBestScore", {0.f, rowY, 0.f}, {},
                                "GameControler.ClickButtonLeaderboard", [gc] {
                                    if (gc) gc->ClickButtonLeaderboard();
                                });
    for (int j = 0; j < 4; ++j) {
        Scenes::image(best.gameObject(), "Digit" + std::to_string(j), "DigitSmall0", {});
    }

    Scenes::button(root, "ButtonOptions", "ButtonOptions0", {-22.f, rowY, 0.f}, {},
                   "GameControler.ClickOptionsButton", [gc] {
                       if (gc) gc->ClickOptionsButton();
                   });

    auto& characters =
        Scenes::button(root, "ButtonCharacters", "ButtonCharacters", {22.f, rowY, 0.f}, {},
                       "GameControler.ClickButtonCharacters", [gc] {
                           if (gc) gc->ClickButtonCharacters();
                       });
    GameObject& window = characters.gameObject();
    Scenes::image(window, "Alien", "", {0.f, 0.2f, 0.f}, {8.f, 8.f});
    Scenes::image(window, "Eyes", "", {0.f, 0.2f, 0.f}, {8.f, 8.f});
    // The eyelids show only while the previewed alien blinks.
    Scenes::image(window, "Paupieres", "", {0.f, 0.2f, 0.f}, {8.f, 8.f})
        .gameObject()
        .setActive(false);

    const float handY = f.bottom() + kHintHandAboveBottom;
    Scenes::image(root, "Trail", "HandTrail", {0.f, handY + kFingertip.y - 0.4f, 0.f});
    Scenes::image(root, "Hand", "Hand", {0.f, handY, 0.f});
    hintCaption(root, f.bottom() + 7.f, "Swipe below the plank to start");
    return script;
}

// Children by index: 0 backdrop, 1 and 2 the title's halves, 3 restart button, 4 tap mark,
// 5 hand. Hidden until the run ends.
GameObject& buildGameOverScreen(engine::Scene& scene, const Frame& f) {
    GameObject& root = canvas(scene, "CanvasGameOver", kGameOverOrder);
    auto& script = root.addComponent<CanvasGameOverScript>();

    dimmer(root, "Backdrop", "BlankSquare");
    // The two halves meet along the sign's crack, GAME above and OVER below.
    const float crackY = f.top() - 52.f;
    Scenes::image(root, "Game", "GameOverLeft", {0.f, crackY + 4.5f, 0.f});
    Scenes::image(root, "Over", "GameOverRight", {0.f, crackY - 4.5f, 0.f});

    // Invisible, pinned at its top edge: its area hangs below it, over nearly the whole screen.
    GameObject& restart = group(root, "ButtonRestart");
    auto& area = group(restart, "Area", {0.f, -0.5f, 0.f}).addComponent<engine::Button>();
    area.size = {1.f, 1.f};
    area.bind("CanvasGameOverScript.ClickRestart", [&script] { script.ClickRestart(); });

    // The hand's fingertip lands on the mark at the top of each bob.
    const float handX = -kFingertip.x;
    const float bobTop = f.bottom() + 13.f;
    Scenes::image(root, "TapMark", "TapMark",
                  {handX + kFingertip.x, bobTop + kFingertip.y + 0.8f, 0.f});
    Scenes::image(root, "Hand", "Hand", {handX, f.bottom() - 13.f, 0.f});
    hintCaption(root, f.bottom() + 32.f, "Tap to play again");

    root.setActive(false);
    return root;
}

// Children by index: 0 backdrop, 1 the sliding panel, whose child 0 is the sound-effects
// toggle and child 1 the music toggle, each with its off mark as child 0. Hidden until opened.
OptionsScript& buildOptionsPanel(engine::Scene& scene, GameSceneRefs& refs) {
    GameObject& root = canvas(scene, "CanvasOptions", kOptionsOrder);
    auto& script = root.addComponent<OptionsScript>();
    script.transformPlateforme =
        refs.plateformeScript ? &refs.plateformeScript->gameObject() : nullptr;

    // The backdrop takes the taps that miss the panel, so nothing underneath answers them.
    auto& fond = dimmer(root, "Backdrop", "OptionsBackdrop");
    fond.gameObject().addComponent<engine::Button>().size = {1.f, 1.f};

    GameObject& panel = Scenes::image(root, "Panel", "OptionsPanel", {}).gameObject();
    struct Toggle {
        const char* name;
        const char* picture;
        const char* label;
        float y;
        const char* binding;
        void (OptionsScript::*handler)();
    };
    // Rows of the panel's picture, below its title band.
    const Toggle toggles[] = {
        {"ButtonSounds", "ButtonSounds", "Sound effects", -10.25f,
         "OptionsScript.ClickButtonSounds", &OptionsScript::ClickButtonSounds},
        {"ButtonMusic", "ButtonMusic", "Music", 1.75f, "OptionsScript.ClickButtonMusic",
         &OptionsScript::ClickButtonMusic},
    };
    for (const Toggle& t : toggles) {
        auto& b = Scenes::button(panel, t.name, t.picture, {-13.f, t.y, 0.f}, {}, t.binding,
                                 [&script, h = t.handler] { (script.*h)(); });
        Scenes::image(b.gameObject(), "Off", "MarkOff", {});
        Scenes::text(b.gameObject(), "Label", t.label, {7.f, 0.f, 0.f}, 3.4f, Scenes::kCream, 0.f,
                     engine::TextAlign::Left);
    }
    Scenes::text(panel, "Title", "Options", {0.f, 12.5f, 0.f}, 5.5f);
    Scenes::button(panel, "ButtonQuit", "ButtonQuit", {19.5f, 15.5f, 0.f}, {},
                   "OptionsScript.ClickButtonQuit", [&script] { script.ClickButtonQuit(); });

    root.setActive(false);
    return script;
}

}  // namespace

void buildScreens(engine::Scene& scene, GameSceneRefs& refs) {
    const Frame f{refs.width, refs.height};
    refs.canvasGameScript = &buildGameCanvas(scene, f, refs.controler);
    refs.canvasStartScript = &buildStartScreen(scene, f, refs.controler);
    refs.canvasGameOverScreen = &buildGameOverScreen(scene, f);
    refs.canvasOptionsScreen = &buildOptionsPanel(scene, refs);
}
