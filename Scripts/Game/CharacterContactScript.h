#pragma once
// On the alien's contact sensor: any trigger contact is fire, reported to the platform (the
// sensor's grandparent). What can touch the sensor is decided by the colliders' filters.

#include "engine/core/Behaviour.h"

class PlateformeScript;

class CharacterContactScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CharacterContactScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    PlateformeScript* plateformeScript = nullptr;
};
