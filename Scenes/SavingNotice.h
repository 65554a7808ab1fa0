#pragma once
// The card that tells the player this copy of the game will not save (SavingNoticeScript).

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Scenes {

// Width and height of the card, in world units: within the narrowest playfield (63 wide).
inline constexpr engine::Vec2 kSavingNoticeSize{56.f, 12.f};

// Builds the card as a child of parent, centred at position; it shows itself only in a copy
// that does not save.
engine::GameObject& buildSavingNotice(engine::GameObject& parent, engine::Vec3 position);

}  // namespace Scenes
