#pragma once
// One dot per carousel page, in the page's colour; the active page's dot is stretched upwards
// and the dots ease to their sizes frame by frame. Child i carries the dot of page i.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class UIImage;
}

class DotsScript : public engine::Behaviour {
public:
    static constexpr int kDots = 8;

    const char* typeName() const override { return "DotsScript"; }
    void describe(engine::Fields& f) const override;
    // Before the carousel, which makes its page's dot big at its own start.
    int executionOrder() const override { return -250; }
    void onStart() override;
    void onUpdate() override;

    // Dot quel big and the others small, at once.
    void ChangeDotBigStart(int quel);
    // Dot quel eases to big and the others to small.
    void ChangeDotBig(int quel);

private:
    void apply(int i);

    std::array<engine::UIImage*, kDots> imageDot{};
    std::array<engine::Vec2, kDots> vecObjectif{};
    std::array<engine::Vec2, kDots> vecCalcul{};
    engine::Vec2 vecBig{1.f, 1.75f};
    engine::Vec2 vecSmall{1.f, 1.f};
    float speed = 0.25f;  // of the remaining gap, per frame
};
