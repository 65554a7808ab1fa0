#pragma once
// The plank and the alien as the physics moves them, so that a player can look ahead: each step
// the tilt closes its share of the gap to the target, gravity pulls the alien, the plank pushes
// it only across its length (carrying it round as it turns, never along it), and a standing
// barrier stops it.

#include <limits>

#include "engine/core/Math.h"

struct PlankModel {
    struct State {
        float tilt = 0.f;            // degrees, counter-clockwise
        engine::Vec2 pos{};          // the alien's centre, world units
        engine::Vec2 vel{};          // units per second
        engine::Vec2 dir{1.f, 0.f};  // along the plank: (cos tilt, sin tilt)
    };
    static State At(float tilt, engine::Vec2 pos, engine::Vec2 vel);

    engine::Vec2 pivot{};
    float ease = 0.12f;  // share of the tilt gap closed per step
    float dt = 1.f / 60.f;
    float gravity = 360.f;
    float slideHeight = 5.3f;  // the alien's centre above the pivot line
    float sensorDrop = 0.9f;   // the fire sensor's centre below the alien's centre
    // Where barriers stop the alien along the plank; open ends have none.
    float lower = -std::numeric_limits<float>::infinity();
    float upper = std::numeric_limits<float>::infinity();

    // Distance along the plank from the point above the pivot, positive to the right.
    float translation(const State& s) const;
    // Speed along the plank, positive to the right.
    float slideSpeed(const State& s) const;
    engine::Vec2 sensor(const State& s) const;
    void step(State& s, float target) const;
};
