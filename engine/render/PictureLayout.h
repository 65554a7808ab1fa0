#pragma once
// How a picture fills the rectangle it is drawn over, and the pieces that make it up. A long
// curtain need not be stored long: its picture keeps the ends and a short middle that is
// stretched; a star field need not be stored whole: a small picture is repeated over it.

#include <SDL_rect.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class DrawMode {
    Simple,  // the whole picture stretched over the rectangle
    Sliced,  // the borders keep their size, the middle between them stretches
    Tiled,   // the picture repeated at its own size from the bottom-left corner, the last cut
};

const char* drawModeName(DrawMode mode);

// Widths of a sliced picture's borders, in world units of the picture at its own size.
struct Borders {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
};

// A part of the picture (pixels from its top-left corner) and the part of the drawn rectangle it
// covers, in world units from the rectangle's centre, y up.
struct PicturePiece {
    SDL_Rect source;
    Vec2 min;
    Vec2 max;
};

// Pieces of a picture of pixelWidth x pixelHeight, of pixelsPerUnit across and up at the size
// it is drawn, over a rectangle of `size` (both sides positive): the borders at that size, shrunk
// together when the rectangle is smaller than they are; pieces of no size are left out.
std::vector<PicturePiece> slicedPieces(int pixelWidth, int pixelHeight, Vec2 pixelsPerUnit,
                                       const Borders& borders, Vec2 size);

// Pieces of a picture repeated over a rectangle of `size`, each copy `tile` large; the copies
// of the last column and row are cut to the rectangle, with the matching part of the picture.
std::vector<PicturePiece> tiledPieces(int pixelWidth, int pixelHeight, Vec2 tile, Vec2 size);

}  // namespace engine
