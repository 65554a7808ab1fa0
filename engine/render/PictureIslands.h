#pragma once
// The parts of a picture that hold any visible pixels, as boxes in its pixels (from its
// top-left corner): a star field's stars, each with its glow. Boxes that would touch are one.

#include <SDL.h>

#include <vector>

namespace engine {

// The boxes of a 32-bit picture with alpha; the whole picture for any other, or for one whose
// boxes would cover most of it anyway.
std::vector<SDL_Rect> pictureIslands(SDL_Surface* surface);

}  // namespace engine
