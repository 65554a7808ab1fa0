#pragma once
// The house ad on screen: a full-screen showcase of the aliens the player has still to
// collect, a countdown to the reward, a skip control that closes without it, a close control
// once it is earned, and a call to action. While shown it holds all input (the back key closes
// it, nothing behind it reacts). It lives on an object of the kept scene, drawn above
// everything, and removes that object when it closes.

#include <functional>
#include <string>

#include "Services/Ads/HouseAdContent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace services {

class HouseAdSound;

class HouseAdScreen : public engine::Behaviour {
public:
    // Drawn above every canvas of the game, the curtains included.
    static constexpr int kSortingOrder = 5000;

    // What the screen tells the ad it belongs to.
    struct Reports {
        std::function<void()> earned;
        std::function<void()> clicked;
        std::function<void()> closed;
    };

    // Builds the screen in the engine's kept scene and shows it.
    static HouseAdScreen& open(engine::Engine& engine, float rewardSeconds, HouseAdContent content,
                               Reports reports);

    const char* typeName() const override { return "HouseAdScreen"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;
    void onDestroy() override;

    void ClickSkip();
    void ClickClose();
    void ClickCallToAction();
    // Takes the screen away without a word to the ad (the ad was destroyed).
    void dismiss();

    bool rewardEarned() const { return earned_; }
    float secondsLeft() const { return left_; }

private:
    void build();
    void buildStage(float gameWidth);
    void close();
    void showEarned();
    void endSound();

    Reports reports_;
    HouseAdContent content_;
    float left_ = 0.f;
    bool earned_ = false;
    bool closing_ = false;
    engine::UIText* timerText_ = nullptr;
    engine::UIText* bannerText_ = nullptr;
    engine::GameObject* timer_ = nullptr;
    engine::GameObject* skip_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
    engine::WeakRef<HouseAdSound> sound_;
};

}  // namespace services
