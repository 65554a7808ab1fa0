/*
 * Keeps every load request in a queue and the latest show's reward handler until the test plays
 * the network's part. Loads are answered oldest first, and answerLoad gives the same ad to the
 * waiting handler and to the test. Each handler is copied or moved out before it runs, so one that
 * replaces its own slot or starts another load does not disturb the function being called.
 */
#include "Services/FakeAdService.h"

namespace services {

void FakeRewardedAd::show(std::function<void(const Reward&)> onReward) {
    ++shows;
    onReward_ = std::move(onReward);
}

void FakeRewardedAd::earnReward() {
    // A copy: the handler may destroy what holds this ad.
    if (auto handler = onReward_) handler({"Alien", 1.0});
}

void FakeRewardedAd::pay(std::int64_t value, const std::string& currency) {
    if (destroyed || !events.paid) return;
    auto handler = events.paid;
    handler({value, currency});
}

void FakeRewardedAd::failToShow(const std::string& message) {
    if (destroyed || !events.fullScreenContentFailed) return;
    auto handler = events.fullScreenContentFailed;
    handler({0, message});
}

void FakeRewardedAd::send(const std::function<void()>& event) {
    if (destroyed || !event) return;
    auto handler = event;
    handler();
}

void FakeAdService::initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    if (onComplete) onComplete();
}

void FakeAdService::loadRewardedAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                   RewardedAdLoadHandler onLoaded) {
    unitsLoaded.push_back(adUnitId);
    waiting_.push_back(std::move(onLoaded));
}

std::shared_ptr<FakeRewardedAd> FakeAdService::answerLoad() {
    if (waiting_.empty()) return nullptr;
    // Leaves the queue before it runs: a handler that asks for the next ad at once adds it to the
    // back, where it waits for a later answer.
    auto handler = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    auto ad = std::make_shared<FakeRewardedAd>();
    ads.push_back(ad);
    if (handler) handler(ad, std::nullopt);
    return ad;
}

void FakeAdService::failLoad(const std::string& message) {
    if (waiting_.empty()) return;
    auto handler = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    if (handler) handler(nullptr, AdError{3, message});
}

}  // namespace services
