#include "Services/Ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/SceneKit.h"
#include "Scripts/General/Addresses.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace services {
namespace {

constexpr int kShowcase = 6;  // aliens on the stage, two rows of three

// Aliens the player has still to collect, spread over the roster so that the stage shows
// several shapes and colours; the unlocked ones when nothing is left to collect.
std::vector<int> showcase(const Variables& v) {
    std::vector<int> locked, unlocked;
    for (int q = 0; q < Variables::combienAliens; ++q) {
        (v.IsAlienLocked(q) ? locked : unlocked).push_back(q);
    }
    const std::vector<int>& from = locked.empty() ? unlocked : locked;
    std::vector<int> out;
    const size_t n = std::min<size_t>(kShowcase, from.size());
    for (size_t i = 0; i < n; ++i) out.push_back(from[i * from.size() / n]);
    return out;
}

int lockedCount(const Variables& v) {
    int n = 0;
    for (int q = 0; q < Variables::combienAliens; ++q) n += v.IsAlienLocked(q) ? 1 : 0;
    return n;
}

}  // namespace

HouseAdScreen& HouseAdScreen::open(engine::Engine& engine, float rewardSeconds, Reports reports) {
    engine::GameObject& root = engine.scenes().kept().createObject("HouseAd");
    root.addComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& screen = root.addComponent<HouseAdScreen>();
    screen.reports_ = std::move(reports);
    screen.left_ = rewardSeconds;
    screen.build();
    engine.input().hold(root);
    return screen;
}

void HouseAdScreen::build() {
    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f;
    const float h = v ? v->GetGameHeight() : 126.f;
    engine::GameObject& root = gameObject();
    using Scenes::image;
    using Scenes::kCream;
    using Scenes::text;

    // The stage's backdrop keeps its proportions and covers the whole screen.
    const float cover = std::max((w + 2.f) / 63.f, (h + 2.f) / 140.f);
    image(root, "Backdrop", "HouseAdBackdrop", {}, {63.f * cover, 140.f * cover});

    const float top = h / 2.f;
    engine::GameObject& badge =
        image(root, "Badge", "HouseAdBadge", {0.f, top - 6.f, 0.f}).gameObject();
    text(badge, "Label", "Ad", {0.f, 0.1f, 0.f}, 2.6f, Scenes::kNight);

    skip_ = &Scenes::button(
                 root, "Skip", "HouseAdSkip", {-w / 2.f + 12.5f, top - 6.f, 0.f}, {},
                 "HouseAdScreen.ClickSkip", [this] { ClickSkip(); }, "Skip \xc2\xb7 no reward",
                 2.3f, kCream)
                 .gameObject();

    timer_ = &image(root, "Timer", "HouseAdTimer", {w / 2.f - 6.5f, top - 6.f, 0.f}).gameObject();
    timerText_ = &text(*timer_, "Seconds", "", {0.f, 0.1f, 0.f}, 4.2f, kCream);
    closeButton_ = &Scenes::button(root, "Close", "HouseAdClose", {w / 2.f - 6.5f, top - 6.f, 0.f},
                                   {}, "HouseAdScreen.ClickClose", [this] { ClickClose(); })
                        .gameObject();
    closeButton_->setActive(false);

    text(root, "Title", "Still to collect", {0.f, top - 21.f, 0.f}, 6.5f, kCream);
    if (v) {
        const int left = lockedCount(*v);
        const std::string line = left == 0 ? "You have found every alien of the crater"
                                 : left == 1
                                     ? "1 alien still hides in the crater"
                                     : std::to_string(left) + " aliens still hide in the crater";
        text(root, "Count", line, {0.f, top - 28.f, 0.f}, 3.f, Scenes::kCream, w - 8.f);
    }

    // The stage: two rows of three aliens on glowing plinths.
    const AliensSprites* sprites = AliensSprites::instance;
    if (v && sprites) {
        const std::vector<int> aliens = showcase(*v);
        for (size_t i = 0; i < aliens.size(); ++i) {
            const int q = aliens[i];
            const float x = (static_cast<float>(i % 3) - 1.f) * std::min(19.f, w * 0.3f);
            const float y = 9.f - static_cast<float>(i / 3) * 19.f;
            engine::GameObject& plinth =
                image(root, "Alien" + std::to_string(q), "HouseAdPedestal", {x, y, 0.f})
                    .gameObject();
            auto& body = image(plinth, "Body", "", {0.f, 0.6f, 0.f}, {9.f, 9.f});
            body.sprite = sprites->GetSpriteBody(q % AliensSprites::kShapes);
            body.color = v->GetAlienColor(q);
            auto& eyes = image(plinth, "Eyes", "", {0.f, 0.6f, 0.f}, {9.f, 9.f});
            eyes.sprite = sprites->GetSpriteEyes(q % AliensSprites::kShapes, "-Centre");
        }
    }

    engine::GameObject& banner =
        image(root, "Banner", "HouseAdBanner", {0.f, -27.f, 0.f}).gameObject();
    bannerText_ = &text(banner, "Label", "", {0.f, 0.15f, 0.f}, 3.2f, kCream);
    text(root, "Hint", "Watch to the end and one of them joins your crew", {0.f, -35.5f, 0.f}, 2.6f,
         Scenes::kCream, w - 10.f);

    Scenes::button(
        root, "CallToAction", "ButtonWide", {0.f, -top + 14.f, 0.f}, {},
        "HouseAdScreen.ClickCallToAction", [this] { ClickCallToAction(); }, "Rate Glow Crater",
        4.f);
    showEarned();
}

void HouseAdScreen::showEarned() {
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, left_)));
    if (timerText_) timerText_->text = std::to_string(seconds);
    if (bannerText_) {
        bannerText_->text =
            earned_ ? "Reward earned!" : "Reward in " + std::to_string(seconds) + " s";
    }
    if (earned_) {
        if (timer_) timer_->setActive(false);
        if (skip_) skip_->setActive(false);
        if (closeButton_) closeButton_->setActive(true);
    }
}

void HouseAdScreen::onUpdate() {
    if (closing_) return;
    if (!earned_) {
        left_ -= engine().time().deltaTime;
        if (left_ <= 1e-4f) {
            left_ = 0.f;
            earned_ = true;
            if (reports_.earned) reports_.earned();
        }
        showEarned();
    }
    // The back key closes the ad as a phone's does: with the reward only once it is earned.
    if (engine().input().heldBackPressed()) close();
}

void HouseAdScreen::ClickSkip() {
    close();
}

void HouseAdScreen::ClickClose() {
    close();
}

void HouseAdScreen::ClickCallToAction() {
    if (closing_) return;
    if (reports_.clicked) reports_.clicked();
    engine().platform().openUrl(Addresses::kStoreDetails);
}

void HouseAdScreen::close() {
    if (closing_) return;
    Reports reports = std::move(reports_);
    reports_ = {};
    closing_ = true;
    engine().input().release(gameObject());
    gameObject().destroy();
    if (reports.closed) reports.closed();
}

void HouseAdScreen::dismiss() {
    reports_ = {};
    if (closing_) return;
    closing_ = true;
    engine().input().release(gameObject());
    gameObject().destroy();
}

void HouseAdScreen::onDestroy() {
    engine().input().release(gameObject());
}

void HouseAdScreen::describe(engine::Fields& f) const {
    f.add("secondsLeft", left_);
    f.add("rewardEarned", earned_);
    f.add("closing", closing_);
}

}  // namespace services
