#pragma once
// Obtains and shows the rewarded ads that pay for alien unlocks: it starts the ad service,
// keeps at most one loaded ad, says whether one is ready, shows it for the card grid that asks,
// passes the reward and the closing back to that grid, loads the next ad as soon as one closes
// and pauses the music while an ad fills the screen. Each step of an ad's life is logged.
// Kept across loads from its first start; later copies remove themselves.
//
// It talks to the ad service only through its interface, set by the scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace services {
class AdService;
class RewardedAd;
}  // namespace services

class GestionCartesScript;

class AdsScript : public engine::Behaviour {
public:
    static AdsScript* instance;

    const char* typeName() const override { return "AdsScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    bool IsRewardedReady() const;
    // Shows the held ad for this grid; asked only after IsRewardedReady().
    void ClickButtonUnlock(GestionCartesScript* gestionCartesScript);
    // The aliens of which the ad asked for last brings one: the locked ones of the asking
    // grid's page (none once that grid has gone).
    std::vector<int> AliensToWin() const;
    void CreateLoadRewardedAd();
    void RegisterEventHandlers(services::RewardedAd& ad);

    // The unit loaded now, as the development switch chooses.
    static const char* AdUnitId();

    services::AdService* adService = nullptr;  // set by the scene

private:
    void OnLoaded(std::shared_ptr<services::RewardedAd> ad, std::optional<std::string> error);

    std::shared_ptr<services::RewardedAd> rewardedAd;
    // The grid that asked for the ad on screen. A grid that has gone with its scene turns
    // this null, and its reward, close and failure are then dropped.
    engine::WeakRef<GestionCartesScript> gestionCartesScript;
    bool adsLaunched = false;
};
