#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class AlienScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "AlienScript"; }
    void SetPause() {}
    void RemovePause() {}
};
