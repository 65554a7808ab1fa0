#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class CanvasStartScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasStartScript"; }
    
};
