#pragma once
// The four flames of one floor, one per lane (child objects 0 to 3, leftmost first). The level
// generator says which lanes burn; a shown flame may be mirrored, and all four cycle through the
// flame pictures together. A shown flame's trigger is the fire the alien must avoid.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class LevelScript : public engine::Behaviour {
public:
    // Collision categories of the fire. A flame's trigger is seen only by colliders of the fire
    // sensor category (the alien's contact sensor), which must keep kFlameCategory in its mask.
    static constexpr std::uint16_t kFlameCategory = 0x0002;
    static constexpr std::uint16_t kFireSensorCategory = 0x0004;
    // Shortest real time between two pictures of the flame cycle, in seconds.
    static constexpr float kImageInterval = 0.06f;

    const char* typeName() const override { return "LevelScript"; }
    void describe(engine::Fields& f) const override;
    void onCreate() override;
    void onUpdate() override;

    // Shows the flame of every lane whose value is 1 (fire) and hides the others (0 kept free,
    // 5 untouched). A shown flame is mirrored with chance 1/2; mirroring is never undone.
    void ActiveFlammes(const std::array<int, 4>& row);

    std::array<engine::GameObject*, 4> gameObjectsFlammes{};
    std::vector<const engine::Sprite*> sprites;  // the flame cycle, set on the template
    std::array<engine::SpriteRenderer*, 4> spriteFlammes{};
    std::array<int, 4> quelleImage{};
    double time = 0.0;  // real time of the latest picture change
};
