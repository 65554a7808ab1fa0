#pragma once
// Touch steering: the horizontal travel of the leading finger (the first one down that is still
// down), in inches, tilts the platform by 60 degrees per inch. A finger-down in the control zone
// (the band below the platform, 4 units in from the bottom and the sides, moving with the
// camera) also starts the game from the start screen and ends a pause. The mouse arrives as a
// touch of its own finger id, so one path serves both.
//
// The desktop's keys and a controller are drags too, with the same guards: a press of Left or
// Right is a finger put down in the zone that drags a fixed way and lifts; Confirm is a finger
// put down in the zone and lifted; the stick is a finger that goes down in the zone when it
// leaves its rest, drags as it moves and lifts back at its rest.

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
    // A finger-down in the zone: starts the game or ends a pause where it may; returns whether
    // that finger may steer.
    bool takeControl();
    void readKeysAndStick();
    void steerBy(float inches);
    void fingerDown(int id, engine::Vec2 position);
    void fingerMoved(int id, engine::Vec2 position);
    void fingerUp(int id);

    engine::Vec2 vecPosDepart{};
    float calcul = 0.f;
    engine::Camera* cam = nullptr;
    bool peutControler = false;
    std::vector<int> fingerId;
    bool stickSteers = false;  // the stick left its rest where it could take control
};
