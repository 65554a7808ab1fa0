// The first scene: the night backdrop, the privacy panel and the rating panel.

#include <algorithm>

#include "Scenes/SavingNotice.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Privacy/PrivacyScript.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace Scenes {
namespace {

// The saving notice stands just under the panels' card (which reaches down to -36).
constexpr float kNoticeY = -45.f;

// The buttons' callbacks hold the script by reference, so it must live as long as they do; it sits
// on the canvas that is this panel's parent.
void buildPrivacyPanel(engine::GameObject& panel, PrivacyScript& script) {
    image(panel, "Card", "PanelCard", {0.f, -4.f, 0.f});
    image(panel, "Shield", "IconShield", {0.f, 19.f, 0.f}, {10.f, 10.f});
    text(panel, "Title", "Your privacy", {0.f, 10.f, 0.f}, 5.f);
    text(panel, "Body",
         "Your scores and aliens stay on this device. Ads and the leaderboard may use some "
         "data, as our privacy policy explains.",
         {0.f, -2.5f, 0.f}, 2.8f, kCream, 46.f);
    auto& accept = button(
        panel, "AcceptButton", "ButtonWide", {0.f, -17.5f, 0.f}, {},
        "PrivacyScript.AcceptPrivacyPolicy", [&script] { script.AcceptPrivacyPolicy(); },
        "Accept and play", 4.2f);
    auto& policy = button(
        panel, "PolicyButton", "ButtonWideDark", {0.f, -28.5f, 0.f}, {},
        "PrivacyScript.ShowPrivacyPolicy", [&script] { script.ShowPrivacyPolicy(); },
        "Read the policy", 3.8f, kCream);
    // Nine units under the card's foot: -36 - 9 = -45.
    buildSavingNotice(panel, {0.f, kNoticeY, 0.f});
    auto& quit = button(panel, "QuitButton", "ButtonRound", {22.f, 23.f, 0.f}, {7.f, 7.f},
                        "PrivacyScript.QuitGame", [&script] { script.QuitGame(); });
    image(quit.gameObject(), "Cross", "IconClose", {0.f, 0.f, 0.f}, {3.5f, 3.5f});
    // The keys start on the panel's own answer.
    engine::FocusGroup& focus = focusGroup(panel);
    // Rows follow the buttons' heights on the screen, 23, -17.5 and -28.5, and not the order in
    // which they were built.
    focus.rows = {{{&quit}}, {{&accept}}, {{&policy}}};
    // Accept is named outright because the first row holds the quit button. The lambda outlives
    // this function, which is fine as long as the button itself does: it refers to the scene's
    // object, not to a local.
    focus.initial = [&accept] { return &accept; };
}

void buildRatePanel(engine::GameObject& panel, PrivacyScript& script) {
    image(panel, "Card", "PanelCard", {0.f, -4.f, 0.f});
    engine::GameObject& stars = object(panel.scene(), &panel, "Stars", {0.f, 17.f, 0.f});
    for (int i = 0; i < 5; ++i) {
        // The stars stand 8 apart around the middle, at x = -16, -8, 0, 8 and 16; the odd ones, 1
        // and 3, are raised by one unit to make a gentle wave.
        image(stars, "Star" + std::to_string(i), "IconStar",
              {(i - 2) * 8.f, i % 2 ? 1.f : 0.f, 0.f});
    }
    text(panel, "Title", "Enjoying the crater?", {0.f, 7.f, 0.f}, 5.f);
    text(panel, "Body",
         "A few stars in the store help our small studio light up more floors for you.",
         {0.f, -3.f, 0.f}, 3.f, kCream, 46.f);
    auto& rate = button(
        panel, "RateButton", "ButtonWide", {0.f, -17.5f, 0.f}, {}, "PrivacyScript.ClickRateGame",
        [&script] { script.ClickRateGame(); }, "Rate it", 4.2f);
    auto& later = button(
        panel, "LaterButton", "ButtonWideDark", {0.f, -28.5f, 0.f}, {},
        "PrivacyScript.ClickRateLater", [&script] { script.ClickRateLater(); }, "Maybe later", 3.8f,
        kCream);
    buildSavingNotice(panel, {0.f, kNoticeY, 0.f});
    // No initial button is set here, so the focus group's own default decides where the keys
    // start.
    focusGroup(panel).rows = {{{&rate}}, {{&later}}};
}

}  // namespace

// Stacks three canvases by sorting order: backdrop at -10, title at 5, panels at 10. Positions
// count from the screen's centre, so its edges lie at plus and minus half the adapted game size.
void buildFirstScene(engine::Scene& scene) {
    buildKeptObjects(scene);
    const auto& screen = scene.engine().screen();
    const engine::Vec2 game = Variables::AdaptGameSize(screen.width, screen.height);
    camera(scene, game.y / 2.f);

    engine::GameObject& backdrop = object(scene, nullptr, "Backdrop");
    backdrop.addComponent<engine::Canvas>().sortingOrder = -10;
    image(backdrop, "Sky", "FirstBackdrop", {0.f, 0.f, 0.f}, {95.f, 148.f});

    // The moon keeps to the screen's top right corner; on tall screens the title comes down a
    // little, so that the two never meet however narrow the screen.
    image(backdrop, "Moon", "Moon", {game.x / 2.f - 11.f, game.y / 2.f - 10.f, 0.f}, {16.f, 16.f});

    engine::GameObject& logo = object(scene, nullptr, "Logo");
    logo.addComponent<engine::Canvas>().sortingOrder = 5;
    // Only the height beyond 126 lowers the title: at 146 the drop is 20 * 0.4 = 8, which puts it
    // at 73 - 22 - 8 = 43. The clamp at 0 keeps a shorter world from pushing it up instead.
    const float titleDrop = std::max(0.f, (game.y - 126.f) * 0.4f);
    image(logo, "Title", "TitleGlowCrater", {0.f, game.y / 2.f - 22.f - titleDrop, 0.f});

    engine::GameObject& canvas = object(scene, nullptr, "Canvas");
    canvas.addComponent<engine::Canvas>().sortingOrder = 10;
    // Added before the panels are built, since their buttons bind to it.
    auto& script = canvas.addComponent<PrivacyScript>();
    engine::GameObject& privacy = object(scene, &canvas, "PrivacyPanel");
    buildPrivacyPanel(privacy, script);
    // Both panels fill the same place on one canvas, so each is hidden once built and waits to be
    // activated.
    privacy.setActive(false);
    engine::GameObject& rate = object(scene, &canvas, "RateMenu");
    buildRatePanel(rate, script);
    rate.setActive(false);
}

}  // namespace Scenes
