#pragma once
// The four effects, mono at kRate, as floats in -1..1. Their levels leave room for the game:
// the paint splat is played at three times the others' volume scale.

#include <vector>

namespace soundgen {

std::vector<float> click();     // a soft, rounded tick, 0.08 s
std::vector<float> hurt();      // a falling, slightly buzzy tone, 0.5 s
std::vector<float> boom();      // a low thump: noise burst over a sub drop, 0.85 s
std::vector<float> peinture();  // a wet paint splat with a squelchy wobble, 0.42 s
std::vector<float> point();     // a short rising tick for a point, 0.09 s
std::vector<float> pointDix();  // a brighter rising chime for every tenth point, 0.35 s

}  // namespace soundgen
