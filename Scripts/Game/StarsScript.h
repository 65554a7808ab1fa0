#pragma once
// Two layers of stars that scroll down during a run, the back one at half the speed of the
// front one, each made of two tiles stacked one tile height apart: a tile that has left the
// bottom of the view jumps two heights up, on top of the other. Shown only on screens wider
// than 1:2, where the playfield leaves room at the sides.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class StarsScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "StarsScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Units per second straight down.
    static constexpr float kSpeedBack = 2.5f;
    static constexpr float kSpeedFront = 5.f;

private:
    // Moves a tile down and sends it to the top once it is wholly below the view.
    void scroll(engine::GameObject* tile, const engine::Vec3& movement, float bottom) const;

    std::array<engine::GameObject*, 2> starsBack{};
    std::array<engine::GameObject*, 2> starsFront{};
    engine::Vec3 vecMovBack{0.f, 0.f, 0.f};
    engine::Vec3 vecMovFront{0.f, 0.f, 0.f};
    float hauteurStars = 126.f;
    engine::Camera* cam = nullptr;
};
