/*
 * Plays a rewarded-ad network locally. A load waits in after() and then, depending on the mode,
 * hands its caller an error or a new ad. Showing that ad opens a HouseAdScreen, whose reports come
 * back to the ad and go out as posted events. Those posted calls hold the ad weakly and check it
 * again when they run, so an ad that has been released or destroyed stays silent. Ads and pending
 * loads refer to the service directly, so it must outlive them.
 */
#include "Services/Ads/HouseAdService.h"

#include <memory>

#include "Services/Ads/HouseAdScreen.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace services {

std::optional<HouseAdMode> houseAdModeNamed(const std::string& name) {
    if (name == "fill") return HouseAdMode::Fill;
    if (name == "no-fill") return HouseAdMode::NoFill;
    if (name == "show-fails") return HouseAdMode::ShowFails;
    if (name == "offline") return HouseAdMode::Offline;
    return std::nullopt;
}

namespace {

// Error codes as the ad networks number them.
constexpr int kInternalError = 0;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kAlreadyShown = 1;

// Must be owned by a shared_ptr before show() is called, because shared_from_this() throws without
// an owner. The caller's pointer keeps the ad alive: the screen's reports hold only weak ones.
class HouseRewardedAd : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
public:
    HouseRewardedAd(HouseAdService& service, std::string unit, int serial)
        : service_(service), unit_(std::move(unit)), serial_(serial) {}

    std::string responseInfo() const override {
        return "{ house ad #" + std::to_string(serial_) + ", unit " + unit_ +
               ", served by the game itself, no network }";
    }

    // Stays true in the ShowFails mode, where the failure comes out only on show().
    bool canShowAd() const override { return !destroyed_ && !shown_; }

    void show(std::function<void(const Reward&)> onReward) override {
        std::weak_ptr<HouseRewardedAd> self = shared_from_this();
        // The failure is posted, so show() returns before the handler hears of it. The handler is
        // looked up when the task runs, not when it is posted.
        auto fail = [this, self](int code, std::string message) {
            service_.engine().post([self, code, message] {
                if (auto ad = self.lock();
                    ad && !ad->destroyed_ && ad->events.fullScreenContentFailed) {
                    ad->events.fullScreenContentFailed({code, message});
                }
            });
        };
        if (destroyed_) return fail(kInternalError, "The ad was destroyed.");
        if (shown_) return fail(kAlreadyShown, "The ad has already been shown.");
        if (service_.mode() == HouseAdMode::ShowFails) {
            return fail(kInternalError, "The ad could not be shown.");
        }
        // Set before the screen opens and never cleared, so each ad can be shown once. The failing
        // paths above return before it.
        shown_ = true;
        // The screen may outlive nothing of the ad: each report finds the ad first.
        HouseAdScreen::Reports reports;
        reports.earned = [self, onReward] {
            if (auto ad = self.lock()) {
                ad->send([onReward](HouseRewardedAd&) {
                    if (onReward) onReward({"Alien", 1.0});
                });
            }
        };
        reports.clicked = [self] {
            if (auto ad = self.lock()) ad->send(&RewardedAdEvents::clicked);
        };
        reports.closed = [self] {
            if (auto ad = self.lock()) {
                // The reference is dropped at once, while the closed event still waits its turn in
                // the engine's queue.
                ad->screen_ = {};
                ad->send(&RewardedAdEvents::fullScreenContentClosed);
            }
        };
        screen_ = &HouseAdScreen::open(service_.engine(), HouseAdService::kRewardSeconds,
                                       service_.content(), std::move(reports));
        send(&RewardedAdEvents::fullScreenContentOpened);
        send(&RewardedAdEvents::impressionRecorded);
    }

    // The flag also silences events already posted but not yet run. dismiss() clears the screen's
    // reports, so taking the screen away sends no closed event.
    void destroy() override {
        destroyed_ = true;
        takeScreenAway();
    }

private:
    using Event = std::function<void()> RewardedAdEvents::*;

    // Posts an event of this ad; it is dropped if the ad is gone or destroyed by then.
    void send(Event event) {
        // The member pointer picks the handler out of events only when the task runs, so a handler
        // attached or replaced in the meantime is the one called.
        send([event](HouseRewardedAd& ad) {
            if (ad.events.*event) (ad.events.*event)();
        });
    }
    void send(std::function<void(HouseRewardedAd&)> call) {
        std::weak_ptr<HouseRewardedAd> self = shared_from_this();
        service_.engine().post([self, call] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) call(*ad);
        });
    }
    void takeScreenAway() {
        if (HouseAdScreen* s = screen_.get()) s->dismiss();
        screen_ = {};
    }

    HouseAdService& service_;
    std::string unit_;
    int serial_;
    bool shown_ = false;
    bool destroyed_ = false;
    engine::WeakRef<HouseAdScreen> screen_;
};

}  // namespace

HouseAdService::HouseAdService(engine::Engine& engine, HouseAdMode mode,
                               HouseAdContentSource content)
    : engine_(engine), mode_(mode), content_(std::move(content)) {}

// Checks the clock in a posted task that posts itself again until the time is due. Asked for 0.5 s
// at time 10, it runs the task at the first check from about 10.5 on. The function holds itself
// only weakly, since a strong pointer would be a cycle that is never freed; the posted task
// carries the strong one.
void HouseAdService::after(float seconds, std::function<void()> task) {
    const float due = engine_.time().time + seconds;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, due, task = std::move(task), weak = std::weak_ptr(poll)] {
        // The small tolerance keeps float rounding from costing one more round of waiting.
        if (engine_.time().time + 1e-4f >= due) {
            task();
        } else if (auto again = weak.lock()) {
            engine_.post([again] { (*again)(); });
        }
    };
    engine_.post([poll] { (*poll)(); });
}

void HouseAdService::initialize(std::function<void()> onComplete) {
    if (mode_ == HouseAdMode::Offline) {
        engine::Log::warning("House ads: no network, the ad service could not start.");
    }
    // The completion comes either way, as a phone's service reports its adapters' states.
    engine_.post([onComplete] {
        if (onComplete) onComplete();
    });
}

void HouseAdService::loadRewardedAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                    RewardedAdLoadHandler onLoaded) {
    // Numbered at the request, so overlapping loads keep the order they were asked in, and a load
    // that fails uses up a number too.
    const int serial = ++served_;
    after(kLoadSeconds, [this, adUnitId, serial, onLoaded] {
        if (!onLoaded) return;
        switch (mode_) {
            case HouseAdMode::NoFill:
                onLoaded(nullptr, AdError{kNoFill, "No fill."});
                return;
            case HouseAdMode::Offline:
                onLoaded(nullptr, AdError{kNetworkError, "Network error: no connection."});
                return;
            case HouseAdMode::Fill:
            case HouseAdMode::ShowFails:
                onLoaded(std::make_shared<HouseRewardedAd>(*this, adUnitId, serial), std::nullopt);
                return;
        }
    });
}

}  // namespace services
