#pragma once
// Where and how an object is drawn: world position, rotation (degrees, counter-clockwise) and
// scale, as its transform gives them or as blended between two game frames.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Pose {
    Vec3 position{};
    float rotation = 0.f;
    Vec3 scale{1.f, 1.f, 1.f};
    constexpr bool operator==(const Pose&) const = default;
};

inline Pose poseOf(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

}  // namespace engine
