#include "Services/Ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Services/Ads/HouseAdSound.h"
#include "Services/ServiceArt.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace services {
namespace {

constexpr int kShowcase = 6;  // aliens on the stage without a prize, two rows of three
// A locked card shows its alien dark, eyes and all: the prize is shown so too.
constexpr engine::Color kSilhouette{0.f, 0.f, 0.f, 1.f};

// Aliens the player has still to collect, spread over the roster so that the stage shows
// several shapes and colours; the unlocked ones when nothing is left to collect.
std::vector<int> showcase(const std::vector<bool>& locked) {
    std::vector<int> stillLocked, unlocked;
    for (size_t q = 0; q < locked.size(); ++q) {
        (locked[q] ? stillLocked : unlocked).push_back(static_cast<int>(q));
    }
    const std::vector<int>& from = stillLocked.empty() ? unlocked : stillLocked;
    std::vector<int> out;
    const size_t n = std::min<size_t>(kShowcase, from.size());
    for (size_t i = 0; i < n; ++i) out.push_back(from[i * from.size() / n]);
    return out;
}

int lockedCount(const std::vector<bool>& locked) {
    return static_cast<int>(std::count(locked.begin(), locked.end(), true));
}

// The prize's aliens that have a look.
std::vector<int> prizeShown(const HouseAdContent& c) {
    std::vector<int> out;
    for (int q : c.prize) {
        if (q >= 0 && static_cast<size_t>(q) < c.looks.size()) out.push_back(q);
    }
    return out;
}

// Where the i-th of n aliens stands: rows of three (of four past six), the last row centred;
// `scale` is the size of each against a stage of two rows (smaller in three, larger alone).
struct Place {
    engine::Vec3 at;
    float scale;
};
Place place(size_t i, size_t n, float w) {
    const size_t columns = n > kShowcase ? 4 : 3;
    const size_t rows = (n + columns - 1) / columns;
    const size_t row = i / columns, column = i % columns;
    const size_t inRow = std::min(columns, n - row * columns);
    const float scale = rows > 2 ? 0.72f : rows == 1 ? 1.2f : 1.f;
    const float dx = std::min(19.f, w * 0.3f) * (columns == 4 ? 0.76f : 1.f);
    const float dy = 19.f * scale;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.f) * dx;
    // One row stands where two rows have their middle.
    const float top = rows > 2 ? 12.f : rows == 2 ? 9.f : -0.5f;
    const float y = top - static_cast<float>(row) * dy;
    return {{x, y, 0.f}, scale};
}

// The line under the title and the promise under the stage.
std::string countLine(const HouseAdContent& c, size_t prize) {
    if (prize == 1) return "The last alien of this page";
    if (prize > 1) return std::to_string(prize) + " aliens of this page still hide";
    if (c.locked.empty()) return "";
    const int left = lockedCount(c.locked);
    return left == 0   ? "You have found every alien of the crater"
           : left == 1 ? "1 alien still hides in the crater"
                       : std::to_string(left) + " aliens still hide in the crater";
}
std::string promise(size_t prize) {
    // Two lines of even length: no word is left alone on the second.
    if (prize == 1) return "Watch to the end\nand it joins your crew";
    if (prize > 1) return "Watch to the end and\none of them joins your crew";
    return "Watch to the end to earn the reward";
}

}  // namespace

HouseAdScreen& HouseAdScreen::open(engine::Engine& engine, float rewardSeconds,
                                   HouseAdContent content, Reports reports) {
    engine::GameObject& root = engine.scenes().kept().createObject("HouseAd");
    root.addComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& screen = root.addComponent<HouseAdScreen>();
    screen.reports_ = std::move(reports);
    screen.content_ = std::move(content);
    screen.left_ = rewardSeconds;
    screen.build();
    if (screen.content_.loop) screen.sound_ = &HouseAdSound::start(engine, screen.content_.loop);
    engine.input().hold(root);
    return screen;
}

void HouseAdScreen::build() {
    const float w = content_.gameSize.x;
    const float h = content_.gameSize.y;
    engine::GameObject& root = gameObject();
    using service_art::image;
    using service_art::kCream;
    using service_art::text;

    // The stage's backdrop keeps its proportions and covers the whole screen.
    const float cover = std::max((w + 2.f) / 63.f, (h + 2.f) / 140.f);
    image(root, "Backdrop", "HouseAdBackdrop", {}, {63.f * cover, 140.f * cover});
    // The crater's rim keeps to the bottom edge, the screen's width, under the call to action.
    constexpr float rimHeight = 10.f;
    image(root, "Rim", "HouseAdRim", {0.f, -h / 2.f + rimHeight / 2.f - 0.5f, 0.f},
          {w + 2.f, rimHeight});

    const float top = h / 2.f;
    engine::GameObject& badge =
        image(root, "Badge", "HouseAdBadge", {0.f, top - 6.f, 0.f}).gameObject();
    text(badge, "Label", "Ad", {0.f, 0.1f, 0.f}, 2.6f, service_art::kNight);

    skip_ = &service_art::button(
                 root, "Skip", "HouseAdSkip", {-w / 2.f + 12.5f, top - 6.f, 0.f},
                 "HouseAdScreen.ClickSkip", [this] { ClickSkip(); }, "Skip \xc2\xb7 no reward",
                 2.3f, kCream)
                 .gameObject();

    timer_ = &image(root, "Timer", "HouseAdTimer", {w / 2.f - 6.5f, top - 6.f, 0.f}).gameObject();
    timerText_ = &text(*timer_, "Seconds", "", {0.f, 0.1f, 0.f}, 4.2f, kCream);
    closeButton_ =
        &service_art::button(root, "Close", "HouseAdClose", {w / 2.f - 6.5f, top - 6.f, 0.f},
                             "HouseAdScreen.ClickClose", [this] { ClickClose(); })
             .gameObject();
    closeButton_->setActive(false);

    text(root, "Title", "Still to collect", {0.f, top - 21.f, 0.f}, 6.5f, kCream);
    const size_t prize = prizeShown(content_).size();
    if (const std::string line = countLine(content_, prize); !line.empty()) {
        text(root, "Count", line, {0.f, top - 28.f, 0.f}, 3.f, kCream, w - 8.f);
    }
    buildStage(w);

    engine::GameObject& banner =
        image(root, "Banner", "HouseAdBanner", {0.f, -27.f, 0.f}).gameObject();
    bannerText_ = &text(banner, "Label", "", {0.f, 0.15f, 0.f}, 3.2f, kCream);
    text(root, "Hint", promise(prize), {0.f, -36.f, 0.f}, 2.6f, kCream, w - 10.f);

    auto& action = service_art::button(
        root, "CallToAction", "ButtonWide", {0.f, -top + 14.f, 0.f},
        "HouseAdScreen.ClickCallToAction", [this] { ClickCallToAction(); }, "Rate Glow Crater",
        4.f);
    // The keys start on Skip, and the close button takes the focus from it as it comes in.
    auto* skip = skip_->getComponent<engine::Button>();
    engine::FocusGroup& focus = service_art::focusGroup(root);
    focus.rows = {{{skip}, {closeButton_->getComponent<engine::Button>()}}, {{&action}}};
    showEarned();
}

// The prize, or else the roster's still to collect, on glowing plinths.
void HouseAdScreen::buildStage(float w) {
    const std::vector<HouseAdAlienLook>& looks = content_.looks;
    std::vector<int> aliens = prizeShown(content_);
    const bool prize = !aliens.empty();
    if (!prize) {
        if (content_.locked.empty() || looks.size() != content_.locked.size()) return;
        aliens = showcase(content_.locked);
    }
    for (size_t i = 0; i < aliens.size(); ++i) {
        const int q = aliens[i];
        const HouseAdAlienLook& look = looks[static_cast<size_t>(q)];
        const Place p = place(i, aliens.size(), w);
        engine::GameObject& plinth =
            service_art::image(gameObject(), "Alien" + std::to_string(q), "HouseAdPedestal", p.at)
                .gameObject();
        plinth.transform().setLocalScale({p.scale, p.scale, 1.f});
        auto& body = service_art::image(plinth, "Body", "", {0.f, 0.6f, 0.f}, {9.f, 9.f});
        body.sprite = look.body;
        body.color = prize ? kSilhouette : look.tint;
        auto& eyes = service_art::image(plinth, "Eyes", "", {0.f, 0.6f, 0.f}, {9.f, 9.f});
        eyes.sprite = look.eyes;
        if (prize) eyes.color = kSilhouette;
    }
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
    // Paused (minimised, or another window has the focus), the ad is not being watched.
    if (!earned_ && !engine().applicationPaused()) {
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
    if (!content_.storeAddress.empty()) engine().platform().openUrl(content_.storeAddress);
}

void HouseAdScreen::close() {
    if (closing_) return;
    Reports reports = std::move(reports_);
    reports_ = {};
    closing_ = true;
    endSound();
    engine().input().release(gameObject());
    gameObject().destroy();
    if (reports.closed) reports.closed();
}

void HouseAdScreen::endSound() {
    if (HouseAdSound* sound = sound_.get()) sound->fadeOut();
}

void HouseAdScreen::dismiss() {
    reports_ = {};
    if (closing_) return;
    closing_ = true;
    endSound();
    engine().input().release(gameObject());
    gameObject().destroy();
}

void HouseAdScreen::onDestroy() {
    endSound();
    engine().input().release(gameObject());
}

void HouseAdScreen::describe(engine::Fields& f) const {
    f.add("secondsLeft", left_);
    f.add("rewardEarned", earned_);
    f.add("closing", closing_);
}

}  // namespace services
