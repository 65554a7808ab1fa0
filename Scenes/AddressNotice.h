#pragma once
// The card that shows an address the game could not open (AddressNoticeScript).

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Scenes {

// Width and height of the card, in world units: within the narrowest playfield (63 wide),
// room for a line of lead and three of address.
inline constexpr engine::Vec2 kAddressNoticeSize{58.f, 20.f};
// Above every canvas of the game, the house ad's included.
inline constexpr int kAddressNoticeOrder = 6000;

// Builds the notice's canvas among the kept objects; its card shows only when an address
// could not be opened.
void buildAddressNotice(engine::Scene& kept);

}  // namespace Scenes
