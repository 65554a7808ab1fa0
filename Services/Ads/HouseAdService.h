#pragma once
// The local rewarded-ad service of the desktop: instead of a network it serves a house ad of
// our own, drawn by the game above everything (HouseAdScreen), showing what the game hands it. It
// answers as a network service would: loads come back after a short delay, the ad reports its
// impression, opening, clicks and closing, and the reward once its countdown has run out. A house
// ad earns nothing, so it never reports a payment. Every answer is posted to the engine and so
// arrives between frames.
//
// The mode plays the other outcomes a phone sees, for players and tests:
//   Fill       every load brings an ad;
//   NoFill     every load fails with "no fill";
//   ShowFails  loads bring an ad that can be shown, but showing it fails;
//   Offline    initialisation and every load fail as without a network.

#include <optional>
#include <string>

#include "Services/Ads/AdService.h"
#include "Services/Ads/HouseAdContent.h"

namespace engine {
class Engine;
}

namespace services {

enum class HouseAdMode { Fill, NoFill, ShowFails, Offline };

// "fill", "no-fill", "show-fails", "offline"; nullopt for anything else.
std::optional<HouseAdMode> houseAdModeNamed(const std::string& name);

class HouseAdService : public AdService {
public:
    // Seconds a load takes, and the countdown after which the reward is earned.
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRewardSeconds = 5.f;

    // content is asked for each time an ad opens.
    HouseAdService(engine::Engine& engine, HouseAdMode mode, HouseAdContentSource content);

    void initialize(std::function<void()> onComplete) override;
    void loadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAdLoadHandler onLoaded) override;

    HouseAdMode mode() const { return mode_; }
    HouseAdContent content() const { return content_ ? content_() : HouseAdContent{}; }
    engine::Engine& engine() const { return engine_; }
    // Runs task between frames once this many seconds of game time have gone by.
    void after(float seconds, std::function<void()> task);

private:
    engine::Engine& engine_;
    HouseAdMode mode_;
    HouseAdContentSource content_;
    int served_ = 0;
};

}  // namespace services
