// The play scene's screens: the score and pause overlay, the start screen, the game-over screen
// and the options panel. Each is a screen-space canvas, so a jolt of the camera leaves it still.
// Heights are measured from the screen's top and bottom edges so that every aspect from 3:4 to
// 9:21 keeps the same composition; widths stay within the 63-unit playfield.

#include <algorithm>
#include <string>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SavingNotice.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/AlienScript.h"
#include "Scripts/Game/AttractLabelScript.h"
#include "Scripts/Game/BestFlashScript.h"
#include "Scripts/Game/CanvasGameOverScript.h"
#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/Game/CanvasStartScript.h"
#include "Scripts/Game/FireHintScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/GameOverBestScript.h"
#include "Scripts/Game/MotionToggleScript.h"
#include "Scripts/Game/OptionsScript.h"
#include "Scripts/Game/PauseControlScript.h"
#include "Scripts/Game/PauseHandScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/DeviceWords.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Above the world and below the curtain; later screens cover earlier ones. The run's overlay
// comes above the game-over screen, so that the final score stays bright over its dimming (the
// pause screen it also carries never shows at the same time).
constexpr int kStartOrder = 110;
constexpr int kGameOverOrder = 120;
constexpr int kGameOrder = 125;
constexpr int kOptionsOrder = 130;

// The swipe hint's hand, in the control zone under the platform (which stands 43 units above
// the bottom edge); its fingertip is 3 left of and 4.9 above the
// picture's centre, and the trail runs at the fingertip's height.
constexpr float kHintHandAboveBottom = 19.f;
constexpr engine::Vec2 kFingertip{-3.f, 4.9f};

// The score's digits nearly fill their 9-unit pitch, so that "12" reads as one number; wide
// screens show them taller.
constexpr engine::Vec2 kDigitSize{8.6f, 11.5f};
constexpr engine::Vec2 kDigitSizeWide{8.8f, 13.f};
constexpr float kWideScreen = 80.f;

// On the start screen the floors stand still, and from the seventh up they may burn: its
// seventh floor's slab is 117 above the bottom edge. The title and the button row keep the
// heights they have on a 1:2 screen, measured from the top, unless that would put them among
// those flames (on taller screens); then they keep their heights above the bottom.
constexpr float kTitleBelowTop = 18.f;
constexpr float kTitleAboveBottom = 108.f;
constexpr float kRowBelowTop = 35.f;
constexpr float kRowAboveBottom = 91.f;
// The saving notice's centre under the row's, clear of its round buttons.
constexpr float kNoticeBelowRow = 17.f;

struct Frame {
    float width;
    float height;
    float top() const { return height / 2.f; }
    float bottom() const { return -height / 2.f; }
    float right() const { return width / 2.f; }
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

// A hint in the words of the device the player last used.
engine::UIText& hintCaption(GameObject& parent, float y, const engine::DeviceWordsText& words) {
    return Scenes::deviceCaption(
        Scenes::text(parent, "Caption", words.touch, {0.f, y, 0.f}, 3.2f, Scenes::kCream), words);
}

// The run's new best: the crowned badge under the score, on a canvas of its own.
void buildBestFlash(engine::Scene& scene, const Frame& f, GameControler* gc,
                    SettingsScript* settings) {
    GameObject& root = canvas(scene, "BestFlash", kGameOrder);
    auto& flash = root.addComponent<BestFlashScript>();
    GameObject& badge = group(root, "Badge", {0.f, f.top() - 27.f, 0.f});
    flash.plate = &Scenes::image(badge, "Plate", "ButtonBestScore", {}, {24.f, 12.f});
    flash.words =
        &Scenes::text(badge, "Words", "New best!", {-0.6f, -0.2f, 0.f}, 3.f, Scenes::kCream);
    const engine::Vec3 around[] = {{-14.f, 3.f, 0.f}, {14.5f, -2.5f, 0.f}};
    for (const engine::Vec3& at : around) {
        flash.sparkles.push_back(&Scenes::image(badge, "Sparkle", "Sparkle", at));
    }
    flash.badge = &badge;
    flash.controler = gc;
    flash.settings = settings;
}

// Score row, pause backdrop, pause button and swipe hint. Children by index: 0 backdrop,
// 1 pause button, 2 score row, 3 spare, 4 swipe hint, 5 the corner pause button, 6 the fire hint,
// 7 the attract run's label.
CanvasGameScript& buildGameCanvas(engine::Scene& scene, const Frame& f, GameControler* gc,
                                  SettingsScript* settings, GameObject* alien) {
    GameObject& root = canvas(scene, "CanvasGame", kGameOrder);
    auto& script = root.addComponent<CanvasGameScript>();
    script.spritesChiffres = pictures("Digit", 10);

    dimmer(root, "PauseBackdrop", "PauseBackdrop").gameObject().setActive(false);

    // The pause screen's button resumes the run, as a touch below the platform does.
    auto& pause = Scenes::button(root, "PauseButton", "ButtonPlay", {0.f, f.top() - 52.f, 0.f},
                                 {16.f, 16.f}, "GameControler.EndPause", [gc] {
                                     if (gc) gc->EndPause();
                                 });
    Scenes::text(pause.gameObject(), "Title", "Paused", {0.f, 14.f, 0.f}, 7.f);
    pause.gameObject().setActive(false);

    // The digits rest on the row's line, 9 apart; before the first point only digit 0 shows.
    GameObject& row = group(root, "Score", {0.f, f.top() - 14.f, 0.f});
    for (int j = 0; j < 4; ++j) {
        auto& digit =
            Scenes::image(row, "Digit" + std::to_string(j), j == 0 ? "Digit0" : "", {0.f, 0.f, 0.f},
                          f.width > kWideScreen ? kDigitSizeWide : kDigitSize);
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
    hintCaption(hint, f.bottom() + 7.f,
                {"Swipe below the plank to play on", "Click below the plank to play on",
                 "Press Enter to play on", "Press {button} to play on"});
    hint.setActive(false);

    // Child 5: the corner pause button of the run, level with the score.
    GameObject& corner = group(root, "PauseControl");
    auto& control = corner.addComponent<PauseControlScript>();
    const float size = f.width > kWideScreen ? 9.f : 8.f;
    auto& b = Scenes::button(corner, "Button", "ButtonPause",
                             {f.right() - 3.f - size / 2.f, f.top() - 14.f, 0.f}, {size, size},
                             "PauseControlScript.ClickPause", [&control] { control.ClickPause(); });
    b.gameObject().setActive(false);
    control.controler = gc;
    control.button = &b.gameObject();

    // Child 6: the first runs' hint, riding under the first burning floor.
    GameObject& hintRoot = group(root, "FireHint");
    auto& fire = hintRoot.addComponent<FireHintScript>();
    fire.controler = gc;
    fire.settings = settings;
    fire.alien = alien;
    fire.highest = f.top() - 24.f;
    fire.text = &Scenes::text(hintRoot, "Words", FireHintScript::kWords, {}, 3.8f, Scenes::kCream);

    // Child 7: the attract run's label, low in the zone where a touch takes over.
    GameObject& attract = group(root, "Attract");
    auto& label = attract.addComponent<AttractLabelScript>();
    auto& pill = Scenes::image(attract, "Label", "ButtonWideDark", {0.f, f.bottom() + 9.f, 0.f},
                               {44.f, 7.f});
    Scenes::text(pill.gameObject(), "Words", AttractLabelScript::kWords, {}, 3.2f, Scenes::kCream);
    pill.gameObject().setActive(false);
    label.controler = gc;
    label.label = &pill.gameObject();
    buildBestFlash(scene, f, gc, settings);
    return script;
}

// Children by index: 0 the title, 1 best-score button (its four digits), 2 options button,
// 3 characters button (alien body, eyes, eyelids), 4 the hint's trail, 5 its hand, 6 its caption,
// 7 the saving notice.
CanvasStartScript& buildStartScreen(engine::Scene& scene, const Frame& f, GameControler* gc) {
    GameObject& root = canvas(scene, "CanvasStart", kStartOrder);
    auto& script = root.addComponent<CanvasStartScript>();
    script.spritesChiffres = pictures("DigitSmall", 10);
    script.spritesOptions = pictures("ButtonOptions", 4);

    const float titleY = std::min(f.top() - kTitleBelowTop, f.bottom() + kTitleAboveBottom);
    Scenes::image(root, "Title", "TitleGlowCrater", {0.f, titleY, 0.f});

    const float rowY = std::min(f.top() - kRowBelowTop, f.bottom() + kRowAboveBottom);
    // The best score's button opens the leaderboard.
    auto& best = Scenes::button(root, "ButtonBestScore", "ButtonBestScore", {0.f, rowY, 0.f}, {},
                                "GameControler.ClickButtonLeaderboard", [gc] {
                                    if (gc) gc->ClickButtonLeaderboard();
                                });
    for (int j = 0; j < 4; ++j) {
        Scenes::image(best.gameObject(), "Digit" + std::to_string(j), "DigitSmall0", {});
    }

    auto& options = Scenes::button(root, "ButtonOptions", "ButtonOptions0", {-22.f, rowY, 0.f}, {},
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
    hintCaption(root, f.bottom() + 7.f,
                {"Swipe below the plank to start", "Click below the plank to start",
                 "Press Enter to start", "Press {button} to start"});
    // In a copy that does not save, the notice under the button row.
    Scenes::buildSavingNotice(root, {0.f, rowY - kNoticeBelowRow, 0.f});
    // Until Up, Down or Tab bring the focus onto the button row, Enter and the arrows play.
    engine::FocusGroup& focus = Scenes::focusGroup(root);
    focus.optional = true;
    focus.rows = {{{&options}, {&best}, {&characters}}};
    // The night gathered behind the logo, on a canvas just under the screen's, so that
    // the girders and fires behind the letters stay quiet; it goes with the start screen.
    GameObject& halo = group(root, "TitleHalo", {0.f, titleY, 0.f});
    halo.addComponent<engine::Canvas>().sortingOrder = kStartOrder - 1;
    // Within the screen: the oval is clear at its rim, so a cut one shows no edge.
    const float haloHeight = std::min(42.f, 2.f * (f.top() - titleY) - 1.f);
    Scenes::image(halo, "Halo", "TitleHalo", {}, {std::min(80.f, f.width - 1.f), haloHeight});
    return script;
}

// Child 6 of the game-over screen: the best score on its plate, or the new best's ribbon, just
// under the final score.
void buildBestScore(GameObject& root, const Frame& f) {
    GameObject& best = group(root, "Best", {0.f, f.top() - 27.f, 0.f});
    auto& script = best.addComponent<GameOverBestScript>();
    script.bestBefore = Variables::instance ? Variables::instance->GetBestScore() : 0;
    script.spritesChiffres = pictures("DigitSmall", 10);

    GameObject& plate = Scenes::image(best, "Plate", "ButtonBestScore", {}).gameObject();
    plate.transform().setLocalScale({1.6f, 1.6f, 1.f});
    for (int j = 0; j < 4; ++j) {
        Scenes::image(plate, "Digit" + std::to_string(j), "DigitSmall0", {});
    }
    // At the plate's scale: 17 left of the plate's centre on screen.
    Scenes::text(plate, "Caption", "Best", {-10.6f, 0.25f, 0.f}, 2.2f, Scenes::kCream);
    script.plate = &plate;

    GameObject& ribbon = Scenes::image(best, "Ribbon", "RibbonNewBest", {}).gameObject();
    Scenes::text(ribbon, "Words", "New best!", {0.f, 0.55f, 0.f}, 4.6f, Scenes::kNight);
    script.ribbon = &ribbon;
    const engine::Vec3 around[] = {
        {-19.f, 3.5f, 0.f}, {18.5f, 4.f, 0.f}, {-15.f, -5.f, 0.f}, {16.f, -4.5f, 0.f}};
    for (int i = 0; i < 4; ++i) {
        auto& s = Scenes::image(best, "Sparkle" + std::to_string(i), "Sparkle", around[i]);
        script.sparkles.push_back(&s.gameObject());
    }
}

// Children by index: 0 backdrop, 1 and 2 the title's halves, 3 restart button, 4 tap mark,
// 5 hand, 6 the best score. Hidden until the run ends.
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
    engine::UIText& caption =
        hintCaption(root, f.bottom() + 32.f,
                    {"Tap to play again", "Click to play again", "Press Enter to play again",
                     "Press {button} to play again"});
    buildBestScore(root, f);
    // The button covers the screen: the ring frames its words.
    Scenes::focusGroup(root).rows = {{{&area, &caption.gameObject()}}};

    root.setActive(false);
    return root;
}

// Children by index: 0 backdrop, 1 the sliding panel, whose child 0 is the sound-effects
// toggle and child 1 the music toggle, each with its off mark as child 0; the motion switch
// follows them. Hidden until opened.
//
// The panel's card hangs low from its centre (14.5 above it, 29.5 below), so that its top stays
// under the start screen's button row while three rows fit.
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
    auto label = [](GameObject& on, const char* words) {
        Scenes::text(on, "Label", words, {7.f, 0.f, 0.f}, 3.4f, Scenes::kCream, 0.f,
                     engine::TextAlign::Left);
    };
    std::vector<engine::Button*> switches;
    for (const Toggle& t : toggles) {
        auto& b = Scenes::button(panel, t.name, t.picture, {-13.f, t.y, 0.f}, {}, t.binding,
                                 [&script, h = t.handler] { (script.*h)(); });
        Scenes::image(b.gameObject(), "Off", "MarkOff", {});
        label(b.gameObject(), t.label);
        switches.push_back(&b);
    }
    // The title sits a little below the card's top edge, level with the close button.
    Scenes::text(panel, "Title", "Options", {-2.f, 9.8f, 0.f}, 5.2f);
    // The close button sits in the title band's corner, inside the card.
    auto& close =
        Scenes::button(panel, "ButtonQuit", "ButtonQuit", {16.f, 10.4f, 0.f}, {7.f, 7.f},
                       "OptionsScript.ClickButtonQuit", [&script] { script.ClickButtonQuit(); });

    GameObject& motion = group(panel, "Motion");
    auto& toggle = motion.addComponent<MotionToggleScript>();
    toggle.settings = refs.settings;
    auto& b = Scenes::button(motion, "ButtonMotion", "ButtonMotion", {-13.f, -22.25f, 0.f}, {},
                             "MotionToggleScript.ClickButtonMotion",
                             [&toggle] { toggle.ClickButtonMotion(); });
    toggle.offMark = &Scenes::image(b.gameObject(), "Off", "MarkOff", {}).gameObject();
    label(b.gameObject(), "Motion");

    // Top to bottom as the panel shows them: the close button, music, sound effects, motion.
    engine::FocusGroup& focus = Scenes::focusGroup(root);
    focus.rows = {{{&close}}, {{switches[1]}}, {{switches[0]}}, {{&b}}};
    focus.initial = [music = switches[1]] { return music; };

    root.setActive(false);
    return script;
}

}  // namespace

void buildScreens(engine::Scene& scene, GameSceneRefs& refs) {
    const Frame f{refs.width, refs.height};
    GameObject* alien = refs.alienScript ? &refs.alienScript->gameObject() : nullptr;
    refs.canvasGameScript = &buildGameCanvas(scene, f, refs.controler, refs.settings, alien);
    refs.canvasStartScript = &buildStartScreen(scene, f, refs.controler);
    refs.canvasGameOverScreen = &buildGameOverScreen(scene, f);
    refs.canvasOptionsScreen = &buildOptionsPanel(scene, refs);
}
