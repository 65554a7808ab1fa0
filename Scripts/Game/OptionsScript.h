#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class OptionsScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "OptionsScript"; }
    void Demarre() {}
};
