/*
 * Runs one card through a small state machine. next() takes the oldest waiting name and parks the
 * card above the view, and onUpdate() carries it through "in", "hold" and "out", then calls next()
 * again. With no name left, next() clears the state, which is how show() knows that it must start
 * the run itself. build() has to come first, as it sets the pointers the rest uses.
 */
#include "Services/AchievementToast.h"

#include <cmath>

#include "Services/ServiceArt.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {
using namespace service_art;

// Above the leaderboard screen.
constexpr int kOrder = 2010;
// The card rests with its centre this far below the top edge, clear of the score digits.
constexpr float kRestBelowTop = 28.f;
constexpr float kCardHalfHeight = 7.f;
constexpr float kSlideTime = 0.12f;
// Close enough to its mark to count as arrived.
constexpr float kArrived = 0.05f;
}  // namespace

AchievementToast& AchievementToast::build(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("GamesServiceToast");
    root.addComponent<engine::Canvas>().sortingOrder = kOrder;
    auto& toast = root.addComponent<AchievementToast>();
    engine::GameObject& card = image(root, "Card", "AchievementToast", {}).gameObject();
    toast.card = &card;
    image(card, "Badge", "AchievementBadge", {-20.5f, 0.f, 0.f});
    text(card, "Title", "Achievement unlocked", {-14.5f, 2.3f, 0.f}, 2.7f, kLilac, 0.f,
         engine::TextAlign::Left);
    toast.name =
        &text(card, "Name", "", {-14.5f, -1.9f, 0.f}, 4.2f, kCream, 0.f, engine::TextAlign::Left);
    root.setActive(false);
    return toast;
}

bool AchievementToast::shown() const {
    return !state.empty();
}

// Worked out afresh on each call, so a sliding card follows a change in the camera's size. Without
// a camera the half-height is taken as 63, which puts the resting centre at 63 - 28 = 35.
float AchievementToast::restY() const {
    const engine::Camera* cam = engine().mainCamera();
    const float top = cam ? cam->orthographicSize : 63.f;
    return top - kRestBelowTop;
}

// With a half-height of 63 this gives 63 + 7 + 1 = 71, so the card's lower edge waits at 64, one
// unit above the top edge.
float AchievementToast::hiddenY() const {
    const engine::Camera* cam = engine().mainCamera();
    const float top = cam ? cam->orthographicSize : 63.f;
    return top + kCardHalfHeight + 1.f;
}

void AchievementToast::show(const std::string& achievementName) {
    waiting.push_back(achievementName);
    if (!shown()) next();
}

void AchievementToast::next() {
    if (waiting.empty()) {
        state.clear();
        gameObject().setActive(false);
        return;
    }
    name->text = waiting.front();
    waiting.pop_front();
    state = "in";
    y = hiddenY();
    // smoothDamp keeps its speed in velocity from frame to frame, so each slide has to start from
    // zero.
    velocity = 0.f;
    held = 0.f;
    card->transform().setLocalPosition({0.f, y, 0.f});
    gameObject().setActive(true);
}

void AchievementToast::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (state == "in") {
        y = engine::math::smoothDamp(y, restY(), velocity, kSlideTime, dt);
        // smoothDamp slows as it nears its mark, so a small gap counts as arrival and y is then
        // set exactly.
        if (std::fabs(y - restY()) < kArrived) {
            y = restY();
            state = "hold";
        }
    } else if (state == "hold") {
        held += dt;
        if (held >= kHoldSeconds) {
            state = "out";
            velocity = 0.f;
        }
    } else if (state == "out") {
        y = engine::math::smoothDamp(y, hiddenY(), velocity, kSlideTime, dt);
        if (std::fabs(y - hiddenY()) < kArrived) {
            next();
            return;
        }
    }
    card->transform().setLocalPosition({0.f, y, 0.f});
}

void AchievementToast::describe(engine::Fields& f) const {
    f.add("state", state);
    f.add("name", name ? name->text : std::string());
    f.add("waiting", std::vector<std::string>(waiting.begin(), waiting.end()));
    f.add("held", held);
}
