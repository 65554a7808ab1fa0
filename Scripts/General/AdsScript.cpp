/*
 * Takes one rewarded ad at a time through loading, showing and replacement. onStart makes the
 * first object the shared instance, onUpdate triggers the first load, and OnLoaded stores the ad
 * and hooks up its events. ClickButtonUnlock notes the grid that asks and shows the ad; the ad's
 * events then answer that grid, and the closing event starts the next load. The callbacks hold
 * weak references, because this object or the grid may be gone by the time they run.
 */
#include "Scripts/General/AdsScript.h"

#include "Scripts/General/AdUnits.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Services/Ads/AdService.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

AdsScript* AdsScript::instance = nullptr;

namespace {
// The first load waits this long after the scene loads (the object wakes up just after it).
constexpr float kFirstLoadDelay = 0.25f;
}  // namespace

// Read again at each load, so a changed development switch counts from the next load on. Without
// Variables the production unit is used.
const char* AdsScript::AdUnitId() {
    const bool development = Variables::instance && Variables::instance->IsDevelopment();
    return development ? AdUnits::kTestRewarded : AdUnits::kRewarded;
}

void AdsScript::onStart() {
    if (!instance) {
        instance = this;
        engine().scenes().keep(gameObject());
    } else if (instance != this) {
        gameObject().destroy();
    }
    // Every start asks the service to start, also that of a copy that removes itself.
    if (adService) adService->initialize([] {});
}

void AdsScript::onDestroy() {
    // Only the holder clears the pointer; a copy being destroyed must leave the kept object's
    // registration alone.
    if (instance == this) instance = nullptr;
}

void AdsScript::onUpdate() {
    if (instance != this) return;  // a copy on its way out loads nothing
    // The flag is set before the call, so the timer asks for one load in this object's life,
    // whatever that load brings.
    if (engine().time().timeSinceLevelLoad > kFirstLoadDelay && !adsLaunched) {
        adsLaunched = true;
        CreateLoadRewardedAd();
    }
}

// False while no ad is held, as during a load or after a failed one; a held ad still has to say
// that it can be shown.
bool AdsScript::IsRewardedReady() const {
    return rewardedAd && rewardedAd->canShowAd();
}

void AdsScript::CreateLoadRewardedAd() {
    // The old ad is let go before the new one is requested, so between this point and a successful
    // OnLoaded there is nothing to show.
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    engine::Log::info("Loading the rewarded ad.");
    const char* unit = AdUnitId();
    std::string unitLine = "Rewarded ad unit : ";
    unitLine += unit;
    engine::Log::info(unitLine);
    if (!adService) {
        // Takes the same path as a failed load, so the reason is logged and no ad is held.
        OnLoaded(nullptr, std::string("no ad service"));
        return;
    }
    const services::AdRequest request = adService->defaultRequest();
    engine::WeakRef<AdsScript> self = this;
    adService->loadRewardedAd(
        unit, request,
        [self](std::shared_ptr<services::RewardedAd> ad, std::optional<services::AdError> error) {
            AdsScript* ads = self.get();
            if (!ads) {
                if (ad) ad->destroy();  // nobody is left to show it
                return;
            }
            // An error outweighs an ad that comes with it: OnLoaded then gets no ad at all.
            if (error) {
                ads->OnLoaded(nullptr, error->text());
            } else {
                ads->OnLoaded(std::move(ad), std::nullopt);
            }
        });
}

void AdsScript::OnLoaded(std::shared_ptr<services::RewardedAd> ad,
                         std::optional<std::string> error) {
    // Either sign of failure is enough. rewardedAd is left as CreateLoadRewardedAd emptied it.
    if (error || !ad) {
        std::string line = "Rewarded ad failed to load an ad with error : ";
        line += error ? *error : "no ad";
        engine::Log::error(line);
        return;  // not retried: the next load follows the next closed ad
    }
    std::string line = "Rewarded ad loaded with response : ";
    line += ad->responseInfo();
    engine::Log::info(line);
    rewardedAd = std::move(ad);
    // Hooked up as soon as the ad is stored, before any click can show it, so no event of a
    // showing is missed.
    RegisterEventHandlers(*rewardedAd);
}

void AdsScript::RegisterEventHandlers(services::RewardedAd& ad) {
    engine::WeakRef<AdsScript> self = this;
    ad.events.paid = [](const services::AdValue& value) {
        engine::Log::info("Rewarded ad paid " + std::to_string(value.value) + " " +
                          value.currencyCode + ".");
    };
    ad.events.impressionRecorded = [] { engine::Log::info("Rewarded ad recorded an impression."); };
    ad.events.clicked = [] { engine::Log::info("Rewarded ad was clicked."); };
    ad.events.fullScreenContentOpened = [] {
        if (MusicScript::instance) MusicScript::instance->PauseMusic();
    };
    ad.events.fullScreenContentClosed = [self] {
        // Comes before the check on this object: the opening event paused the music, and it must
        // resume even if this object has gone.
        if (MusicScript::instance) MusicScript::instance->PlayMusic();
        AdsScript* ads = self.get();
        if (!ads) return;
        // The next load is requested before the grid is told, so what the grid does in AdClosed
        // finds the closed ad already replaced or cleared.
        ads->CreateLoadRewardedAd();
        if (GestionCartesScript* grid = ads->gestionCartesScript.get()) grid->AdClosed();
    };
    ad.events.fullScreenContentFailed = [self](const services::AdError&) {
        AdsScript* ads = self.get();
        if (!ads) return;
        if (GestionCartesScript* grid = ads->gestionCartesScript.get()) grid->AdCancelled();
    };
}

void AdsScript::ClickButtonUnlock(GestionCartesScript* grid) {
    // Noted before the check below, because the close and failure events and AliensToWin read the
    // grid from here. The reward goes by its own reference instead, so a later click with another
    // grid cannot redirect it.
    gestionCartesScript = grid;
    if (!rewardedAd) {
        // Asked without a ready ad: the grid hears a failed show rather than waiting forever.
        if (grid) grid->AdCancelled();
        return;
    }
    // The reward goes to the grid that asked, if it is still there when the reward comes.
    engine::WeakRef<GestionCartesScript> asked = grid;
    rewardedAd->show([asked](const services::Reward&) {
        if (GestionCartesScript* g = asked.get()) g->RewardedCompleted();
    });
}

std::vector<int> AdsScript::AliensToWin() const {
    const GestionCartesScript* grid = gestionCartesScript.get();
    return grid ? grid->AliensToUnlock() : std::vector<int>{};
}

void AdsScript::describe(engine::Fields& f) const {
    f.add("instance", instance);
    // Empty text stands for no ad held.
    f.add("rewardedAd", rewardedAd ? rewardedAd->responseInfo() : std::string());
    f.add("gestionCartesScript", gestionCartesScript.get());
    f.add("adsLaunched", adsLaunched);
}
