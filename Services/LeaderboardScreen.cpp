/*
 * Draws the leaderboard panel over the game and holds the input while it is up. build makes the
 * objects once and leaves them hidden; show fills them from a LeaderboardView, starts the slide
 * and the fade, and takes the input; onUpdate moves both along and watches for the closing tap or
 * back key; close hides the root and gives the input back. The same objects serve again at the
 * next show, so show has to set each row's look afresh.
 */
#include "Services/LeaderboardScreen.h"

#include <algorithm>

#include "Services/ServiceArt.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/DeviceWords.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {
using engine::GameObject;
using engine::Vec3;
using namespace service_art;

// Above every screen of the game, the curtain included, as a system screen is.
constexpr int kOrder = 2000;
// Opacity of the dim once fully in; onUpdate scales it by fade, which at 4 per second takes a
// quarter of a second to reach 1.
constexpr float kBackdropAlpha = 0.72f;
constexpr float kFadePerSecond = 4.f;
constexpr float kSlideTime = 0.09f;
// Rows of the panel's picture: the first row's centre and the step between rows.
constexpr float kFirstRowY = 25.5f;
constexpr float kRowStep = 6.6f;
// Round the words that close it.
constexpr engine::Vec2 kHintSize{40.f, 5.f};
}  // namespace

LeaderboardScreen& LeaderboardScreen::build(engine::Scene& scene) {
    GameObject& root = scene.createObject("GamesServiceLeaderboard");
    root.addComponent<engine::Canvas>().sortingOrder = kOrder;
    auto& screen = root.addComponent<LeaderboardScreen>();

    GameObject& back = object(root, "Backdrop", {});
    auto& dim = back.addComponent<engine::UIImage>();
    dim.sprite = picture("BlankSquare");
    dim.size = engine::Vec2{1.f, 1.f};
    dim.color = kDusk;
    screen.backdrop = &back;

    GameObject& panel = image(root, "Panel", "LeaderboardPanel", {}).gameObject();
    screen.panel = &panel;
    image(panel, "Trophy", "LeaderboardTrophy", {0.f, 51.5f, 0.f});
    screen.title = &text(panel, "Title", "Leaderboard", {0.f, 40.5f, 0.f}, 6.f, kCream);
    screen.subtitle = &text(panel, "Subtitle", "", {0.f, 34.8f, 0.f}, 2.9f, kLilac);

    for (int i = 0; i < kRows; ++i) {
        RowParts r;
        // Parts are placed relative to their row's object, so one set of offsets serves each row;
        // the medal and the rank share x = -20, which puts the number on the medal.
        r.root = &object(panel, "Row" + std::to_string(i), {0.f, kFirstRowY - i * kRowStep, 0.f});
        r.band = &image(*r.root, "Band", "LeaderboardRow", {});
        r.medal = &image(*r.root, "Medal", "LeaderboardMedal1", {-20.f, 0.f, 0.f});
        r.rank = &text(*r.root, "Rank", "", {-20.f, 0.1f, 0.f}, 3.2f, kCream);
        r.score = &text(*r.root, "Score", "", {-15.f, 0.1f, 0.f}, 4.2f, kCream, 0.f,
                        engine::TextAlign::Left);
        r.you = &image(*r.root, "You", "LeaderboardYou", {0.5f, 0.f, 0.f}).gameObject();
        text(*r.you, "Label", "YOU", {0.f, 0.1f, 0.f}, 2.4f, kInk);
        r.date = &text(*r.root, "Date", "", {22.5f, 0.1f, 0.f}, 2.6f, kLilac, 0.f,
                       engine::TextAlign::Right);
        screen.rows.push_back(r);
    }
    screen.message = &text(panel, "Message", "", {0.f, 8.f, 0.f}, 4.6f, kCream);
    // Under the message, with room for four lines.
    screen.detail = &text(panel, "Detail", "", {0.f, -3.5f, 0.f}, 3.f, kLilac, 42.f);
    engine::UIText& hint =
        deviceText(text(panel, "Hint", "Tap anywhere to close", {0.f, -42.4f, 0.f}, 3.f, kCream),
                   {"Tap anywhere to close", "Click anywhere to close", "Press Enter to close",
                    "Press {button} to close"});
    screen.hint = &hint.gameObject();
    // A tap anywhere closes the board; for the keys its words are the one button.
    auto& close = hint.gameObject().addComponent<engine::Button>();
    close.size = kHintSize;
    close.bind("LeaderboardScreen.Close", [&screen] { screen.close(); });
    focusGroup(root).rows = {{{&close}}};

    root.setActive(false);
    return screen;
}

bool LeaderboardScreen::shown() const {
    return gameObject().activeSelf();
}

// Rows past the view's are drawn as free places: with 3 scores, places 4 to 10 show their number
// and a dash. Entries beyond kRows are not drawn. view.title goes to the subtitle, as the large
// title stays fixed.
void LeaderboardScreen::show(const LeaderboardView& view) {
    subtitle->text = view.title;
    for (int i = 0; i < kRows; ++i) {
        RowParts& r = rows[static_cast<size_t>(i)];
        const bool used = i < static_cast<int>(view.rows.size());
        // Below the scores, the board's free places; an empty board shows its message instead.
        r.root->setActive(!view.rows.empty());
        r.rank->text = std::to_string(i + 1);
        if (!used) {
            r.band->sprite = picture("LeaderboardRowEmpty");
            r.medal->gameObject().setActive(false);
            r.rank->color = kLilacDim;
            r.score->text = "-";
            r.score->color = kLilacDim;
            r.date->text = "";
            r.you->setActive(false);
            continue;
        }
        const LeaderboardView::Row& row = view.rows[static_cast<size_t>(i)];
        r.band->sprite = picture(row.own ? "LeaderboardRowOwn" : "LeaderboardRow");
        // Only ranks 1 to 3 may build a medal picture's name below; the rank comes from the view,
        // not from the row's index.
        const bool medal = row.rank >= 1 && row.rank <= 3;
        r.medal->gameObject().setActive(medal);
        if (medal) r.medal->sprite = picture("LeaderboardMedal" + std::to_string(row.rank));
        r.rank->text = std::to_string(row.rank);
        r.rank->color = medal || row.own ? kInk : kCream;
        r.score->text = std::to_string(row.score);
        r.score->color = row.own ? kInk : kCream;
        r.date->text = row.date;
        r.date->color = row.own ? kInkSoft : kLilac;
        r.you->setActive(row.own);
    }
    message->text = view.rows.empty() ? view.message : "";
    detail->text = view.rows.empty() ? view.detail : "";

    gameObject().setActive(true);
    // layout has to run first because it sets screenHeight, which puts the panel one whole screen
    // below its resting place at 0.
    layout();
    panelY = -screenHeight;
    panelVelocity = 0.f;
    fade = 0.f;
    pressedWhileShown = false;
    if (panel) panel->transform().setLocalPosition({0.f, panelY, 0.f});
    engine().input().hold(gameObject());
}

// orthographicSize is half the visible height. With a height of 126 on a 1080 by 1920 screen the
// width is 126 * 1080 / 1920 = 70.875, and the unit-sized backdrop is scaled to 80.875 by 136, the
// extra 10 reaching past the edges. Without a camera or a screen height, fixed fallbacks stand in.
void LeaderboardScreen::layout() {
    const engine::Camera* cam = engine().mainCamera();
    screenHeight = cam ? cam->orthographicSize * 2.f : 126.f;
    const auto& s = engine().screen();
    const float width = s.height > 0 ? screenHeight * s.width / s.height : screenHeight / 2.f;
    backdrop->transform().setLocalScale({width + 10.f, screenHeight + 10.f, 1.f});
}

void LeaderboardScreen::close() {
    gameObject().setActive(false);
    // The input stays the board's for the rest of this frame: the tap or back key that closed
    // it is not also the game's.
    engine().input().release(gameObject());
}

void LeaderboardScreen::onUpdate() {
    const float dt = engine().time().deltaTime;
    panelY = engine::math::smoothDamp(panelY, 0.f, panelVelocity, kSlideTime, dt);
    panel->transform().setLocalPosition({0.f, panelY, 0.f});
    fade = std::min(1.f, fade + kFadePerSecond * dt);
    if (auto* dim = backdrop->getComponent<engine::UIImage>()) {
        dim->color.a = kBackdropAlpha * fade;
    }

    // Only a tap begun while the board is up closes it: the release of the press that opened
    // it does not.
    const auto& in = engine().input();
    if (in.heldBackPressed()) {
        close();
        return;
    }
    // Events are taken in order, so a Down and its release within one frame still close the board.
    // After close the loop must end, or a further event would close it again.
    for (const auto& p : in.presses()) {
        if (p.kind == engine::PointerPress::Kind::Down) {
            pressedWhileShown = true;
        } else if (pressedWhileShown) {
            close();
            return;
        }
    }
}

void LeaderboardScreen::describe(engine::Fields& f) const {
    f.add("shown", shown());
    f.add("subtitle", subtitle ? subtitle->text : std::string());
    f.add("panelY", panelY);
    f.add("pressedWhileShown", pressedWhileShown);
}
