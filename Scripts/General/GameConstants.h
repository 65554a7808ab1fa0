#pragma once
// The game's numbers that more than one place uses or that tests check, in one header.

namespace GameConstants {

// The alien unlock of the menu.
namespace Unlock {
inline constexpr int kFreeWhileUnlockedAtMost = 3;  // the fourth alien on costs an ad
inline constexpr float kReelWait = 0.5f;            // seconds before the roller sets off
inline constexpr float kRollerOffsetX = -1.25f;     // the roller's target beside the card centre
inline constexpr float kRollerLowY = -0.25f;        // its low point, from the card centre
inline constexpr float kRollerHighY = 12.f;         // its high point, from the card centre
inline constexpr float kRestLift = 0.1f;            // the way home aims this far above the rest
inline constexpr float kPaintEvery = 0.1f;          // seconds between two bursts of drops
inline constexpr int kDropsPerBurst = 5;
inline constexpr int kDrops = 100;  // twenty bursts, reused in turn
inline constexpr float kDropBelowRoller = 6.f;
}  // namespace Unlock

// Steering from the desktop's keys and a controller, counted as drags of the finger.
namespace Steering {
inline constexpr float kDegreesPerInch = 60.f;  // what a drag of an inch does to the target
// One press of an arrow key (or A/D, or the d-pad): three presses tilt a level plank to its
// bound, and a held key runs there at the keyboard's repeat rate.
inline constexpr float kDegreesPerKeyPress = 15.f;
// The stick's whole way from its rest to one side tilts a level plank to its bound.
inline constexpr float kDegreesPerStickTravel = 45.f;
}  // namespace Steering

}  // namespace GameConstants
