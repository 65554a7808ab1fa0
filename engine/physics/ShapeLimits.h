#pragma once
// The smallest extent (metres) a shape may have: Box2D divides by a shape's area, so a collider
// scaled flat gets no fixture rather than an infinite mass density.

#include <box2d/b2_common.h>

namespace engine::physics {

constexpr float kMinExtent = 0.5f * b2_linearSlop;

}  // namespace engine::physics
