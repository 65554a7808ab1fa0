#pragma once
// What the house ad shows of the game: the game hands it over each time an ad opens, so the
// stage shows the aliens still to collect at that moment.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace services {

// One alien as it stands on the ad's stage.
struct HouseAdAlienLook {
    const engine::Sprite* body = nullptr;
    const engine::Sprite* eyes = nullptr;  // looking straight ahead
    engine::Color tint;                    // of the body; the eyes keep their own colours
};

struct HouseAdContent {
    // The game's world in units, which the ad fills.
    engine::Vec2 gameSize{63.f, 126.f};
    // Whether each alien of the roster, in order, is still to collect; empty while the game
    // has no roster yet, and the ad then counts nothing.
    std::vector<bool> locked;
    // The looks of the same aliens; empty while the game has no pictures of them, and the ad's
    // stage then stays bare.
    std::vector<HouseAdAlienLook> looks;
    // The aliens of which watching to the end brings one (the locked ones of the page the ad
    // was asked from), shown dark as their locked cards show them. Empty: the stage shows the
    // roster's still to collect, spread over it, and promises none of them.
    std::vector<int> prize;
    // The ad's own loop, played while it is up; null keeps it silent (the game's sounds are
    // switched off).
    std::shared_ptr<engine::AudioClip> loop;
    // The game's store page, where the call to action leads.
    std::string storeAddress;
};

// Asked for the content as an ad opens.
using HouseAdContentSource = std::function<HouseAdContent()>;

}  // namespace services
