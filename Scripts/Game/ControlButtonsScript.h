#pragma once
// Touch steering: the horizontal travel of the leading finger (the first one down that is still
// down), in inches, tilts the platform by 60 degrees per inch. A finger-down in the control zone
// (the band below the platform, 4 units in from the bottom and the sides, moving with the
// camera) also starts the game from the start screen and ends a pause. The mouse arrives as a
// touch of its own finger id, so one path serves both.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class PlateformeScript;

class ControlButtonsScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "ControlButtonsScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // One steering step from a screen position (pixels, origin bottom-left): the travel since the
    // reference position moves the platform's target, and the position becomes the reference.
    void GereControl(engine::Vec2 position);

    PlateformeScript* plateformeScript = nullptr;  // set by the scene

private:
    bool inControlZone(engine::Vec2 position) const;
    void takeControl();
    void fingerDown(int id, engine::Vec2 position);
    void fingerMoved(int id, engine::Vec2 position);
    void fingerUp(int id);

    engine::Vec2 vecPosDepart{};
    float calcul = 0.f;
    engine::Camera* cam = nullptr;
    bool peutControler = false;
    std::vector<int> fingerId;
};
