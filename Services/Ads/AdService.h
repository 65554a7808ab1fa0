#pragma once
// What a rewarded-ad service offers the game: initialise, load a rewarded ad for an ad unit,
// and, on a loaded ad, its response information, whether it can be shown, showing it with a
// reward handler, destroying it, and the events of its life on screen.
//
// Contract for every implementation: each handler and event is called on the game's main
// thread between frames (never from inside a frame, never from another thread), so handlers
// may touch scene objects. A load handler is called exactly once. After destroy() an ad
// sends no more events and cannot be shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// A request for an ad. The game only ever sends the default one.
struct AdRequest {
    std::string keywords;
};

// What an ad earned, as the service reports it.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
    // The text written to the log.
    std::string text() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// Handlers for the events of an ad on screen, attached by the caller after the load.
struct RewardedAdEvents {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
    std::function<void(const AdError&)> fullScreenContentFailed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // A text about the ad and where it came from, for the log.
    virtual std::string responseInfo() const = 0;
    // True when show() will put the ad on screen now.
    virtual bool canShowAd() const = 0;
    // Fills the screen with the ad; onReward is called when the player has earned the reward.
    // A failure is reported through events.fullScreenContentFailed.
    virtual void show(std::function<void(const Reward&)> onReward) = 0;
    // The service releases the ad.
    virtual void destroy() = 0;

    RewardedAdEvents events;
};

// Exactly one of ad and error is set.
using RewardedAdLoadHandler =
    std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

class AdService {
public:
    virtual ~AdService() = default;
    // Nothing needs to wait for the completion: loads may be asked for at once.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual AdRequest defaultRequest() const { return {}; }
    virtual void loadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedAdLoadHandler onLoaded) = 0;
};

}  // namespace services
