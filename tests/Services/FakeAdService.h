#pragma once
// A rewarded-ad service for tests: it records what it is asked and answers only when the test
// says so. The test plays the part of the ad network, calling the answers between frames as a
// real service would, in any order it likes: a late reward, a doubled close, a failed show.

#include <memory>
#include <string>
#include <vector>

#include "Services/Ads/AdService.h"

namespace services {

class FakeRewardedAd : public RewardedAd {
public:
    std::string responseInfo() const override { return response; }
    bool canShowAd() const override { return canShow && !destroyed; }
    void show(std::function<void(const Reward&)> onReward) override;
    void destroy() override { destroyed = true; }

    // The network's side. Events of a destroyed ad are dropped, as the contract says; the
    // reward handler of a show is called even then, as a reward that arrives late.
    void earnReward();
    void open() { send(events.fullScreenContentOpened); }
    void recordImpression() { send(events.impressionRecorded); }
    void click() { send(events.clicked); }
    void close() { send(events.fullScreenContentClosed); }
    void pay(std::int64_t value, const std::string& currency);
    void failToShow(const std::string& message);

    std::string response = "{ test response }";
    bool canShow = true;
    bool destroyed = false;
    int shows = 0;

private:
    void send(const std::function<void()>& event);
    std::function<void(const Reward&)> onReward_;
};

class FakeAdService : public AdService {
public:
    void initialize(std::function<void()> onComplete) override;
    void loadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAdLoadHandler onLoaded) override;

    // Answers the oldest load still waiting, with a fresh ad (returned) or an error.
    std::shared_ptr<FakeRewardedAd> answerLoad();
    void failLoad(const std::string& message);
    int waitingLoads() const { return static_cast<int>(waiting_.size()); }

    int initializeCalls = 0;
    std::vector<std::string> unitsLoaded;              // every ad unit asked for, in order
    std::vector<std::shared_ptr<FakeRewardedAd>> ads;  // every ad handed out, in order

private:
    std::vector<RewardedAdLoadHandler> waiting_;
};

}  // namespace services
