#pragma once
// The poses of drawn objects at the last two game frames, so that a display faster than the
// game can draw between them. Game frames and physics keep their fixed rate; only the drawing
// is blended: at alpha 1 every object is drawn exactly where its transform is, at alpha 0 where
// it was one game frame before.
//
// An object is blended only when it was drawn at both frames and moved a plausible distance:
// one that appeared, was shown again or jumped (a pooled floor recycled, a star tile moved up a
// whole tile pair, a mirror flip) is drawn where it is now, never swept across the screen.
// Scene loads start afresh, since the new scene's objects may take the old ones' addresses.

#include <unordered_map>

#include "engine/render/Pose.h"

namespace engine {

class Camera;
class GameObject;
class SceneManager;
class Transform;

class DrawnPoses {
public:
    // Farther than this in one game frame (world units), or turned more than this (degrees),
    // an object jumped rather than moved.
    static constexpr float kJumpDistance = 10.f;
    static constexpr float kJumpTurn = 90.f;
    // Nearer than this to where it was last drawn (world units, degrees, a share of its scale),
    // an object is drawn there still: far below a pixel on any screen.
    static constexpr float kSettleDistance = 1e-4f;
    static constexpr float kSettleTurn = 1e-3f;
    static constexpr float kSettleScale = 1e-5f;

    // Off, nothing is remembered and every pose is the transform's own (the headless driver).
    void setRemembering(bool on);
    bool remembering() const { return remembering_; }

    // Notes the poses of everything shown that draws, and of the main camera, as this game
    // frame leaves them.
    void capture(SceneManager& scenes, const Camera* camera);
    // The pose to draw the transform at, alpha of the way from the previous game frame to the
    // current one.
    Pose at(const Transform& transform, float alpha) const;
    // Whether anything drawn is blended between different poses: if not, every alpha draws
    // the same picture.
    bool moving() const { return moving_; }

    // The blend of two poses (rotation the short way round).
    static Pose blend(const Pose& from, const Pose& to, float alpha);
    // Whether going from one pose to the next in a game frame is a jump rather than motion.
    static bool jumped(const Pose& from, const Pose& to);
    // Whether a pose is near enough to the one drawn to be drawn as that one.
    static bool settled(const Pose& drawn, const Pose& now);

private:
    struct Entry {
        Pose previous, current;
        unsigned long seen = 0;  // the capture that last found the object
        bool blends = false;
    };
    void note(const Transform& transform);
    void visit(const GameObject& object);

    bool remembering_ = false;
    bool moving_ = false;
    unsigned long captures_ = 0;
    int loads_ = -1;
    std::unordered_map<const Transform*, Entry> entries_;
};

}  // namespace engine
