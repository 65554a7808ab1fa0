#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class PlateformeScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "PlateformeScript"; }
    void CheckBarrieres() {}
};
