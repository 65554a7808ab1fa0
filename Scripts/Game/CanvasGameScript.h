#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class CanvasGameScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasGameScript"; }
    void Active() {}
    void ChangeScore(int) {}
    void ChangePause(bool) {}
    void GameOver() {}
};
