#pragma once
// Keeps its object on an attach point: every frame its world position becomes the point's.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class PointAttacheScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "PointAttacheScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    engine::GameObject* pointAttache = nullptr;  // set by the scene
};
