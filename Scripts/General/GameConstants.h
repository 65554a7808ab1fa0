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
// A falling drop this far below the screen's bottom edge is out of sight for good.
inline constexpr float kDropRestBelow = 4.f;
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

// The playfield's geometry, shared by the scene that builds it and the autopilot that reads it.
namespace Playfield {
inline constexpr float kGravity = 360.f;        // the play scene's downward pull, units/s^2
inline constexpr float kFirstLaneX = -23.625f;  // lane i is centred at kFirstLaneX + i kLaneWidth
inline constexpr float kLaneWidth = 15.75f;
// A flame's fire: 11 wide, from 2 to 12 above its floor's origin.
inline constexpr float kFlameHalfWidth = 5.5f;
inline constexpr float kFlameBottom = 2.f;
inline constexpr float kFlameTop = 12.f;
// The alien's centre rides this far above the plank's pivot line; its fire sensor is a circle
// centred kSensorDrop below that centre (turned with the plank).
inline constexpr float kSlideHeight = 5.3f;
inline constexpr float kSensorDrop = 0.9f;
inline constexpr float kSensorRadius = 2.6f;
inline constexpr float kStandingLimit = 24.f;  // a standing barrier stops the alien here
// From rest in one edge lane the plank cannot carry the alien to the other edge while one floor
// goes by at full speed: tilting hard lifts it into the fire coming down before it is across.
// Moves of one or two lanes it makes in that time.
inline constexpr int kLanesOutOfReach = 3;
}  // namespace Playfield

// The mix: the music steps back under the loudest effects, so that the blast of a barrier over
// the run's fullest music never reaches full scale, wherever in the piece it falls.
namespace Mix {
inline constexpr float kBlastDuck = 0.45f;   // the music's gain under a barrier's blast
inline constexpr float kTenthDuck = 0.8f;    // and under the tenth point's ring
inline constexpr float kDuckHold = 0.1f;     // seconds held down, before
inline constexpr float kDuckRelease = 0.4f;  // seconds back up to full
}  // namespace Mix

// The big moments: the callout when a barrier is blown away with the marks on the open ends, the
// new alien's reveal after the menu's roller, and the best score's flash in a run.
namespace Moments {
inline constexpr float kCalloutIn = 0.25f;       // seconds the callout pops (or fades) in
inline constexpr float kCalloutHold = 1.1f;      // seconds it holds
inline constexpr float kCalloutOut = 0.4f;       // seconds it fades out
inline constexpr float kEdgeMarkSeconds = 1.5f;  // the open ends' marks, over these seconds
inline constexpr int kEdgeMarkPulses = 3;        // pulse this often (with less motion: glow)
inline constexpr float kRevealSeconds = 1.5f;    // the new alien large, unless a tap ends it
inline constexpr float kBestFlashSeconds = 1.2f;
}  // namespace Moments

}  // namespace GameConstants
