#pragma once
// Sine, cosine and arc tangent that give the same bits on every machine, compiler and maths
// library: worked in double precision with nothing but additions, multiplications and
// divisions (which IEEE rounds one way everywhere), then rounded once to float. A recorded run
// replays to the same score wherever it is replayed only if the simulation's trigonometry is
// this. The process's own sinf, cosf, sincosf and atan2f are these too (PortableMath.cpp), so
// that the physics library, which calls them, follows the same rule.

namespace engine::math {

float sin(float x);
float cos(float x);
void sincos(float x, float& s, float& c);
float atan2(float y, float x);

}  // namespace engine::math
